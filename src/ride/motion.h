// The motion model: progress, speed, road position, steering, rider images.
#pragma once

void UpdateProgressAndSpeed();  // frame loop step 9
void Steer(bool countdownOver);                   // frame loop step 10
void ChooseRiderSprites();      // frame loop step 13
