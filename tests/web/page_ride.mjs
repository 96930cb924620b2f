// A ride played in the page by keyboard, as a player does it: the title, the
// instructions skipped, riding straight on to the crash, the result, a name
// typed into the game's own table.
import { waitFor } from './checks.mjs';

export const onScreen = (name) => new Function(`return window.zepoStats && window.zepoStats.screen === ${JSON.stringify(name)};`);

export async function press(page, key) {
  await page.keyboard.down(key);
  await page.waitForTimeout(150);
  await page.keyboard.up(key);
}

// From the title to the game's table with name in it; each step a check.
export async function rideIntoTheTable(page, check, name) {
  await page.waitForTimeout(1000);
  await press(page, 'Enter');
  await waitFor(page, onScreen('instructions0'), 'the instructions');
  await page.waitForTimeout(500);
  await press(page, 'Escape');
  check(await waitFor(page, onScreen('ride'), 'the ride'), 'a ride starts');
  check(await waitFor(page, onScreen('result'), 'the result', 120), 'riding straight on ends the ride');
  await page.waitForTimeout(1000);
  await press(page, 'Space');
  check(await waitFor(page, onScreen('nameEntry'), 'the name entry', 30), 'the name entry follows');
  await page.waitForTimeout(500);
  await page.keyboard.type(name, { delay: 60 });
  await press(page, 'Enter');
  check(await waitFor(page, onScreen('highscores'), 'the table'), 'the game shows its own table');
}
