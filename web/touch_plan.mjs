// Plays a level to the win with touches, as a finger would: each piece is pressed where the state report
// shows it, dragged until the report shows it over its place in the level file's picture, and let go.
// The report says what is on screen (pieces, board cells); where each piece belongs comes from the file.

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

// Screen centres of the board's cells, matched to the file's playable cells (row, col). A cell's model
// position is (col / 2, row * sqrt(3) / 2) in cell widths; the board on screen is that picture scaled and
// moved, so the two bounding boxes give the fit and each model cell takes the nearest screen cell.
export function matchBoard(level, boardCells) {
  const model = [];
  for (let r = 0; r < level.m_Height; r++) {
    for (let c = 0; c < level.m_Width; c++) {
      const v = level.m_Board[r * level.m_Width + c];
      if (v > 0) model.push({ r, c, color: v, x: c / 2, y: (r * Math.sqrt(3)) / 2 });
    }
  }
  if (model.length !== boardCells.length) {
    throw new Error(`the file has ${model.length} playable cells, the screen ${boardCells.length}`);
  }
  const box = (pts) => ({
    x0: Math.min(...pts.map((p) => p.x)), x1: Math.max(...pts.map((p) => p.x)),
    y0: Math.min(...pts.map((p) => p.y)), y1: Math.max(...pts.map((p) => p.y)),
  });
  const m = box(model), s = box(boardCells);
  const scale = (s.x1 - s.x0) / (m.x1 - m.x0 || 1);
  const free = new Set(boardCells.map((_, i) => i));
  return model.map((cell) => {
    const x = s.x0 + (cell.x - m.x0) * scale;
    const y = s.y0 + (cell.y - m.y0) * scale;
    let best = -1, bestD = Infinity;
    for (const i of free) {
      const d = Math.hypot(boardCells[i].x - x, boardCells[i].y - y);
      if (d < bestD) [best, bestD] = [i, d];
    }
    free.delete(best);
    return { ...cell, screen: boardCells[best] };
  });
}

// Where each colour's piece sits when it is in its place: the mean of its cells' screen centres.
export function targets(level, boardCells) {
  const byColor = new Map();
  for (const cell of matchBoard(level, boardCells)) {
    const t = byColor.get(cell.color) || { x: 0, y: 0, n: 0 };
    t.x += cell.screen.x;
    t.y += cell.screen.y;
    t.n++;
    byColor.set(cell.color, t);
  }
  return new Map([...byColor].map(([k, t]) => [k, { x: t.x / t.n, y: t.y / t.n }]));
}

// Screen pixels of the report to the page's CSS pixels, through the canvas's place on the page.
async function toPage(page) {
  const c = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const r = canvas.getBoundingClientRect();
    return { left: r.left, top: r.top, sx: r.width / canvas.width, sy: r.height / canvas.height };
  });
  return (p) => ({ x: c.left + p.x * c.sx, y: c.top + p.y * c.sy });
}

async function glide(page, from, to, steps) {
  for (let i = 1; i <= steps; i++) {
    await page.touchscreen.touchMove(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await wait(16);
  }
}

// Plays every piece into its place; returns the engine's milliseconds of the frames spent dragging.
export async function playLevel({ page, level, state, waitForState, onDrag }) {
  const first = await state();
  const goal = targets(level, first.board);
  const page_ = await toPage(page);
  const dragFrames = [];
  let dragged = 0;
  for (const color of [...goal.keys()].sort((a, b) => a - b)) {
    const piece = (await state()).pieces.find((p) => p.color === color);
    if (!piece) throw new Error(`no piece of colour ${color} in the report`);
    if (piece.placed) continue;
    const target = goal.get(color);
    const firstDragFrame = await page.evaluate(() => window.pimlaro.frames().at(-1)?.n ?? 0) + 1;
    let finger = page_(piece.centre);
    await page.touchscreen.touchStart(finger.x, finger.y);
    await wait(50);
    // The lifted piece floats above the finger: steer by what the report shows until it is over its place.
    for (let attempt = 0; attempt < 4; attempt++) {
      const lifted = (await state()).pieces.find((p) => p.color === color);
      const now = page_(lifted.centre), want = page_(target);
      const next = { x: finger.x + (want.x - now.x), y: finger.y + (want.y - now.y) };
      if (Math.hypot(next.x - finger.x, next.y - finger.y) < 0.5) break;
      await glide(page, finger, next, attempt === 0 ? 20 : 4);
      finger = next;
      await wait(80);
    }
    if (onDrag) await onDrag(dragged);
    await page.touchscreen.touchEnd();
    const frames = await page.evaluate(() => window.pimlaro.frames());
    dragFrames.push(...frames.filter((f) => f.n >= firstDragFrame).map((f) => f.engine));
    await waitForState(`the piece of colour ${color} in its place`, (s) => s.pieces.find((p) => p.color === color)?.placed || s.level !== first.level, 5000);
    dragged++;
  }
  return dragFrames;
}
