// The three pages of the ring and their roles.
#pragma once

#include <cstdint>

struct PageSetRecord {
  uint16_t frontPage;
  uint16_t backPage;
  uint16_t cleanPage;
  uint16_t drawPage;
};
extern PageSetRecord PageSet;

void ResetPageLayout();
void FlipPages();
void ShowFrontPage();
void SelectAllPlanes();
void SetPlaneMask(uint8_t mask);
void CopyBackToClean();
void CopyCleanToBack();
