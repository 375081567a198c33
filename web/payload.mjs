// The files of the web build that a host publishes, with their types. The service worker caches all of
// them but itself and the remote settings, which are fetched fresh on every start.
export const PAYLOAD = {
  "index.html": "text/html; charset=utf-8",
  "manifest.webmanifest": "application/manifest+json",
  "sw.js": "text/javascript",
  "logo.png": "image/png",
  "icon-192.png": "image/png",
  "icon-512.png": "image/png",
  "icon-maskable-512.png": "image/png",
  "apple-touch-icon.png": "image/png",
  "pimlaro.js": "text/javascript",
  "pimlaro.wasm": "application/wasm",
  "pimlaro.data": "application/octet-stream",
  "remote-config.json": "application/json",
  "fonts/NotoSansCJK-Bold-ja.otf": "font/otf",
  "fonts/NotoSansCJK-Bold-ko.otf": "font/otf",
  "fonts/NotoSansCJK-Bold-zh-Hans.otf": "font/otf",
};

// The faces for the scripts the game's typeface lacks, by the language that needs one: a start fetches one
// only for its language (the game, another when the player picks it); the service worker keeps them all.
export const FACES = {
  ja: "fonts/NotoSansCJK-Bold-ja.otf",
  ko: "fonts/NotoSansCJK-Bold-ko.otf",
  "zh-Hans": "fonts/NotoSansCJK-Bold-zh-Hans.otf",
};

export const NOT_CACHED = new Set(["sw.js", "remote-config.json"]);

// The files every start downloads (the icons are fetched by the browser when the game is installed, a face
// only for its language).
export const START = Object.keys(PAYLOAD).filter((name) => !name.includes("icon") && !Object.values(FACES).includes(name));
