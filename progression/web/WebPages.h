// The partner web pages' wiring: the screen-record activity page where GarageLinks::OpenPage
// finds it ("UIScreencapWebView", opened by the main page's screen-record button). Called once
// when the game is wired.
#pragma once

void WireWebPages();
