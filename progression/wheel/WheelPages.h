// WheelPages: registers the prize wheel's pages (the wheel, its prize page and its odds page)
// where GarageLinks::OpenPage finds them by name, so the main page's wheel button opens the
// wheel. Called once when the game is wired.
#pragma once

void WireWheelPages();
