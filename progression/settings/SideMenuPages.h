// The side menu's wiring: its page where GarageLinks::OpenPage finds it by name ("UIbroadside",
// asked for by the main page as it shows) and the close slot the main page's hide calls.
// Called once when the game is wired.
#pragma once

void WireSideMenu();
