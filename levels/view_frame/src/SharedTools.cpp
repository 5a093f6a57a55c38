/*
 * Fills in tool specs and rows for tools that several levels share: the spray, the floor remover
 * and the spider remover. Each function takes the caller's spec or row by value, overwrites the
 * fields that belong to the tool and returns the rest as it came. The public functions all go
 * through heldSpec, so a change there reaches every one of them.
 */
#include "view_frame/SharedTools.hpp"

#include "common/AssetNames.hpp"

namespace view {

namespace {

// The parts of a shared tool's spec that are the tool's own.
common::RubToolSpec heldSpec(common::RubToolSpec spec, const char* picture,
                             std::vector<std::string> frames, float frameSeconds, bool silences) {
    spec.heldFrames = std::move(frames);
    spec.frameSeconds = frameSeconds;
    spec.restPicture = picture;
    spec.everySpot = true;
    spec.doneBeforeClean = false;
    spec.silencesAtEnd = silences;
    return spec;
}

ToolRow held(ToolRow row, const char* picture, std::vector<std::string> frames, float frameSeconds,
             bool silences) {
    row.picture = picture;
    row.spec = heldSpec(std::move(row.spec), picture, std::move(frames), frameSeconds, silences);
    return row;
}

}  // namespace

common::RubToolSpec sprayHeld(common::RubToolSpec spec, float frameSeconds) {
    common::RubToolSpec s =
        heldSpec(std::move(spec), common::asset::kSprayTool,
                 {common::asset::kSprayTool, common::asset::kSprayToolFrame2}, frameSeconds, true);
    // Set after heldSpec, so the shared loop sound replaces one the caller put in the spec.
    s.loop = common::asset::kSprayLoop;
    return s;
}

ToolRow spray(ToolRow row, float frameSeconds) {
    row.picture = common::asset::kSprayTool;
    row.spec = sprayHeld(std::move(row.spec), frameSeconds);
    return row;
}

ToolRow floorRemover(ToolRow row) {
    ToolRow r =
        held(std::move(row), common::asset::kFloorRemover,
             {common::asset::kFloorRemoverFrame1, common::asset::kFloorRemoverFrame2}, 0.3f, false);
    // Makes the clean handler in ToolPiece stop the tool's actions each time a target becomes
    // clean.
    r.stopsAtClean = true;
    return r;
}

ToolRow spiderRemover(ToolRow row) {
    ToolRow r =
        held(std::move(row), common::asset::kSpiderRemover,
             {common::asset::kSpiderRemover, common::asset::kSpiderRemoverFrame2}, 0.3f, false);
    // ToolPiece starts the wobble at the pick and sets the rotation back to 0 when it stops it.
    r.wobbles = true;
    return r;
}

}  // namespace view
