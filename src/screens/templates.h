#pragma once

class GS;

// Fill the game state's screen templates. The splash scene calls both once GS exists.
// Menus: dashboardPrefeb, levelPrefeb, settingPrefeb, rulesPrefeb, storePrefeb, alertPrefeb,
// starObj.
void InstallMenuTemplates(GS& gs);
// Play: winPrefeb, infoPrefeb, solutionPrefeb.
void InstallPlayTemplates(GS& gs);
