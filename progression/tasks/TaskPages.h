// The task page's wiring: the list components its template carries, and the page where
// GarageLinks::OpenPage finds it by name ("UITask"). Called once when the game is wired.
#pragma once

void WireTaskPages();
