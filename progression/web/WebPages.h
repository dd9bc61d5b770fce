// The partner web pages' wiring: the screen-record activity page and the contest page where
// GarageLinks::OpenPage finds them ("UIScreencapWebView", opened by the main page's
// screen-record button, and "UIWebView"). Called once when the game is wired.
#pragma once

void WireWebPages();
