// Registers the track's components under their class names, so templates can carry them and
// copies of road pieces keep them.
#pragma once

void RegisterTrackComponents();
