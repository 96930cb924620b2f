// The floor's worker: a grey picture with one white line that moves down a
// row each display frame, put on the canvas whole, as the game's worker puts
// its pictures.
const kGrey = 0xff606060;
const kWhite = 0xffffffff;
self.onmessage = function ({ data: { canvas } }) {
  const width = canvas.width, height = canvas.height;
  const view = canvas.getContext('2d', { alpha: false });
  const rgba = new Uint8ClampedArray(width * height * 4);
  const pixels = new Uint32Array(rgba.buffer).fill(kGrey);
  let presented = 0;
  function draw() {
    const row = presented % height;
    const before = (row + height - 1) % height;
    pixels.fill(kGrey, before * width, (before + 1) * width);
    pixels.fill(kWhite, row * width, (row + 1) * width);
    view.putImageData(new ImageData(rgba, width, height), 0, 0);
    presented += 1;
    self.postMessage({ presented });
    self.requestAnimationFrame(draw);
  }
  self.requestAnimationFrame(draw);
};
