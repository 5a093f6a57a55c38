// The colouring popup of the last stage: a close-up parked to the right (built at the level's
// creation) that slides in from the picture choice. The child paints the chosen picture with a
// thin or a thick brush (strokes stamped into a brush canvas), pours colour into its regions with
// the bucket (the flood fill), or erases strokes; ten colours in a scrolling strip of swatches.
// Done saves the drawing ("DrawingObject.png" in the writable path, written whole and then renamed
// into place), shrinks the popup away and, 1.3 s later, shows the saved drawing small on the
// room's table; the level ends. What a save cut short left beside the file goes at the creation.
//
// Drawing order in the layer: the dimmer, the backgrounds, the panel, the tools, the buttons, the
// white picture, the fill sprite; the brush canvas (z 20); the outline, the eraser and Done (z 50):
// fills lie under strokes, and both under the outline.
#pragma once

#include <array>
#include <string>

#include "common/CloseUp.hpp"
#include "common/Throttle.hpp"
#include "vel/Math.hpp"
#include "vel/Ref.hpp"
#include "view_frame/EraseTask.hpp"

class DrawingRoomView;
class FloodFillSprite;

namespace vel {
class Image;
class ScrollView;
class Sprite;
}  // namespace vel

namespace drawing_room {

// The saved drawing: its name, and its file in the writable path.
inline constexpr const char* kDrawingFile = "DrawingObject.png";
std::string savedDrawingPath();

inline constexpr int kColours = 10;
inline constexpr int kColouringTools = 4;  // the back tool, the thin and thick brushes, the bucket

// The colouring popup's nodes, its brush canvas and the chosen picture: the close-up's own, read
// by the tests through parts().
struct ColouringParts {
    vel::Sprite* panel = nullptr;  // the colour panel, the colour strip's parent
    vel::ScrollView* strip = nullptr;
    std::array<vel::Sprite*, kColours> swatches{};          // colour c at index c - 1
    std::array<vel::Sprite*, kColouringTools> toolBacks{};  // tool k at index k - 1
    std::array<vel::Sprite*, kColouringTools> toolIcons{};  // each a child of its background
    vel::Sprite* stripUp = nullptr;
    vel::Sprite* stripDown = nullptr;
    vel::Sprite* whitePicture = nullptr;
    FloodFillSprite* fill = nullptr;
    vel::Sprite* outline = nullptr;
    vel::Sprite* eraser = nullptr;
    vel::Sprite* done = nullptr;
    vel::Sprite* drawing = nullptr;  // the saved drawing, on the table once shown
    view::EraseTask canvas;          // the brush strokes
    // The chosen picture's pixels, held for the level's life and read again for each new pick.
    vel::RefPtr<vel::Image> pictureImage;
};

class ColouringPopup : public common::CloseUp, private ColouringParts {
public:
    enum Tool : int { kNone = 0, kBack = 1, kThinBrush = 2, kThickBrush = 3, kBucket = 4 };

    explicit ColouringPopup(DrawingRoomView& level);
    ~ColouringPopup() override;

    // `DrawingPopup`: the layer and its nodes, parked to the right; picture 1 on the board. First
    // the temporaries that saves cut short (the program killed) left beside the drawing's file are
    // removed, before anything reads or writes the drawing.
    void build();
    // The choice's Done: the popup slides in; it takes touches when it stands.
    void comeIn();
    // A thumbnail picked: picture `page` on the board, its fills and every stroke gone.
    void takePicture(int page);
    // `SaveDrawPhoto`: the white picture, the fills, the strokes and the outline drawn into a
    // picture of the window's size and saved (written whole, then renamed into place). False,
    // with a log line, when it could not be written.
    bool save();

    // It stands in view and takes touches.
    bool active() const { return state() == State::Open; }
    int selectedTool() const { return selectedTool_; }
    int selectedColour() const { return selectedColour_; }
    float brushScale() const { return brushScale_; }
    bool bucketReady() const { return bucketReady_; }
    bool brushReady() const { return brushReady_; }
    bool eraserOn() const { return eraserOn_; }

    bool began(const common::Finger& finger) override;
    void moved(const common::Finger& finger) override;
    void ended(const common::Finger& finger) override;
    bool holding() const override { return held_; }

    const ColouringParts& parts() const { return *this; }

private:
    void buildStrip();
    void buildTools();
    void chooseTool(int k);
    void scrollStrip(vel::Vec2 offset);
    void pickColour(const common::Finger& finger);
    void eraserTapped();
    void pour(const common::Finger& finger);
    void stroke(const common::Finger& finger);
    void doneTapped();
    // After Done's shrink: the saved drawing on the table, the level's end.
    void handOver() override { showDrawing(); }
    void showDrawing();

    DrawingRoomView& level_;
    bool held_ = false;
    vel::Vec2 start_;
    int selectedTool_ = kNone;
    int selectedColour_ = 1;
    float brushScale_ = 0.1f;
    bool bucketReady_ = false;
    bool brushReady_ = false;
    bool eraserOn_ = false;
    bool saved_ = false;          // this visit's drawing was written (an older file is not shown)
    common::Throttle writeSound;  // "write.mp3", the hit node, 0.92 s
    common::Throttle eraseSound;  // "towel rub.mp3", the hit node, 0.79 s
};

}  // namespace drawing_room
