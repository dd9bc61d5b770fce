// Registration of the services' template-creatable components.
#pragma once

void RegisterServiceComponents();
