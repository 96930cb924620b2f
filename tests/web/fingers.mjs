// Fingers on a touch screen, through the browser's own touch input: each
// finger goes down on an element's centre and stays until it is lifted, so
// several can be held at once (Playwright's touchscreen only taps).
export async function fingersOn(page) {
  const cdp = await page.context().newCDPSession(page);
  const down = new Map();
  return {
    async press(finger, selector) {
      const box = await page.locator(selector).boundingBox();
      down.set(finger, { x: box.x + box.width / 2, y: box.y + box.height / 2, id: finger });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [...down.values()] });
    },
    // Chromium lifts the points a touchEnd names and keeps the others down.
    async lift(finger) {
      const point = down.get(finger);
      down.delete(finger);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [point] });
    },
    async tap(selector) {
      const box = await page.locator(selector).boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    },
  };
}
