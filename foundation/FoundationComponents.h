// Registers the foundation's components under their class names, so templates can carry them.
#pragma once

void RegisterFoundationComponents();
