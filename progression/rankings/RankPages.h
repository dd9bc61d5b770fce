// The rank page's wiring: its list view components by their template names and the page where
// GarageLinks::OpenPage finds it ("UIRank", opened by the main page's rank button). Called once
// when the game is wired.
#pragma once

void WireRankPages();
