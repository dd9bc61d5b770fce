// RoadItem: the component on every road piece and scene object made from a template of the
// road-piece pool or the scene-object folder; `type` is the template name it was made from.
// RoadFinish is the kind the track builder adds to the finish piece; the finish itself is
// detected by the car, so it reacts to no contact.
#pragma once

#include <string>

#include "engine/core/Component.h"

class RoadItem : public eng::Component {
public:
    std::string type;

    void Serialize(eng::Archive& ar) override;

    // Makes the resource loader give every road piece and scene object it copies a RoadItem
    // (added when absent) of its template's name, in the current game context.
    static void InstallPieceSetup();
};

class RoadFinish : public RoadItem {};
