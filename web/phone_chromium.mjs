// Debian's chromium, headless in a profile of its own, with one page that passes for a phone.
import puppeteer from "puppeteer-core";

const baseArgs = [
  "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-component-update",
  // Without a GPU, WebGL runs on chromium's software rasteriser only when asked to.
  "--enable-unsafe-swiftshader",
  // A test page makes no sound a person hears; the audio path still runs.
  "--autoplay-policy=user-gesture-required", "--mute-audio",
];

export async function launchPhone(chromium, profile, extraArgs = []) {
  const args = [...baseArgs, ...extraArgs, `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, userDataDir: profile });
  const page = await browser.newPage();
  await page.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36",
  });
  return { browser, page };
}
