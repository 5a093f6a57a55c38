/*
 * Runs the colouring of the chosen page, then photographs the result and shows it on the room's
 * table. The page is a stack: white picture, flood fill, stroke canvas, outline, so that strokes
 * and fills stay in separate nodes. began() serves the buttons and the bucket, moved() draws and
 * ended() picks colours; they share selectedTool_ and the flags brushReady_, bucketReady_ and
 * eraserOn_. build() must come first, as takePicture() refills what it made. Done saves before
 * closing, and saved_ carries the outcome to showDrawing().
 */
#include "ColouringPopup.hpp"

#include "ChoicePopup.hpp"
#include "Detail.hpp"
#include "FloodFillSprite.hpp"
#include "LogTag.hpp"
#include "Pages.hpp"
#include "common/AssetNames.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "drawing_room/DrawingRoomView.hpp"
#include "shell/Effects.hpp"
#include "shell/NodeTable.hpp"
#include "vel/Actions.hpp"
#include "vel/Files.hpp"
#include "vel/Image.hpp"
#include "vel/Layer.hpp"
#include "vel/Log.hpp"
#include "vel/RenderTexture.hpp"
#include "vel/Renderer.hpp"
#include "vel/ScrollView.hpp"
#include "vel/Sprite.hpp"
#include "vel/Texture.hpp"

namespace act = vel::act;
using layout::NodeRow;

namespace drawing_room {

namespace {

// Parked 1500 to the right over the dimmer; Done shrinks its children 1 s after the dimmer began
// to fade out (the back tool slides it away instead).
constexpr common::CloseUpSpec kColouringSpec{
    .arrival = {.kind = common::Arrival::Kind::Parked, .z = 20, .parkedAt = {1500.0f, 0.0f}},
    .dimmer = {.picture = common::asset::kDimmer},
    .closing = {.kind = common::Closing::Kind::Shrink,
                .shrink = {.part = common::ShrinkSpec::Part::Children,
                           .order = common::ShrinkSpec::Order::FadeFirst,
                           .seconds = 0.2f,
                           .fadeSeconds = 0.3f}},
    .closeButton = common::kNoCloseButton,
    .raisesFlag = false,
};
// The colour strip: its place in the colour panel, its view's height and its content's.
constexpr vel::Vec2 kStripAt{0, 85};
constexpr float kStripHeight = 470.0f;
// The view shows 470 of these 1000, so the offsets run from 470 - 1000 = -530 to 0. Swatch 1 sits
// at 950 and appears at 420 under the first offset; swatch 10 sits at 50 and appears there under
// the second.
constexpr float kContentHeight = 1000.0f;
// Content offsets: swatches 1 to 5 in view, and 6 to 10.
constexpr vel::Vec2 kFirstColours{0, -530};
constexpr vel::Vec2 kLastColours{0, 0};
// Strokes stamp only while the (floored) finger is over the drawing area, edges included.
constexpr vel::Rect kStrokeArea{{60, 180}, {590, 420}};
// Pours count only left of this x, which keeps taps on the colour panel and the tools from filling
// the page.
constexpr float kBucketRight = 700.0f;

constexpr std::array<vel::Color3B, kColours> kPalette{{{244, 73, 163},
                                                       {253, 40, 53},
                                                       {253, 130, 160},
                                                       {255, 230, 70},
                                                       {200, 250, 75},
                                                       {100, 250, 73},
                                                       {65, 255, 255},
                                                       {50, 160, 250},
                                                       {180, 60, 250},
                                                       {30, 30, 30}}};

// Colours count from 1 to 10. at() checks the index, so colour 0 or 11 throws instead of reading
// outside the palette.
vel::Color3B colour(int c) {
    return kPalette.at(static_cast<std::size_t>(c - 1));
}

// Colour c's swatch as tool k (a brush or the bucket) shows it.
std::string swatchPicture(int k, int c) {
    // The picture's tool number is one less than k: tool 3 with colour 7 gives
    // "DRoom_DrawingSubTool_2_7.png".
    return layout::numbered("DRoom_DrawingSubTool_%d_%d.png", k - 1, c);
}

// The blink of a pressed button: tinted grey and back.
vel::ActionPtr pressBlink() {
    return act::sequence(act::tintTo(0.2f, 150, 150, 150), act::tintTo(0.2f, 255, 255, 255));
}

// The mark of the tool in use: a hop of 10 every 5 s, for ever.
vel::ActionPtr inUse() {
    return bob(5.0f, 10.0f);
}

// The brush canvas: the window's size (an empty size) at the layer's middle, z 20, its strokes
// drawn under the scene's banner squeeze as it stands; the stamps, at the finger, run back from it
// and cover each move.
const view::EraseTaskSpec kCanvasSpec{
    .canvas = {.size = {}, .at = {512, 384}, .z = 20, .scale = 1.0f, .fullHeight = false},
    .brush = {.picture = common::asset::kBrush,
              .offset = {0, 0},
              .minMove = 2.0f,
              .spacing = 1.0f,
              .count = common::StampCount::Covering,
              .from = common::StampFrom::Current},
};

}  // namespace

// save() passes on just the file name, while reading uses this full path; the two agree as long as
// saveToFile() writes to the writable folder.
std::string savedDrawingPath() {
    return vel::FileUtils::instance().getWritablePath() + kDrawingFile;
}

ColouringPopup::ColouringPopup(DrawingRoomView& level) : level_(level) {}

ColouringPopup::~ColouringPopup() = default;

void ColouringPopup::build() {
    vel::FileUtils::removeStrayTemporaries(savedDrawingPath());
    selectedColour_ = 1;
    brushScale_ = 0.1f;
    vel::Layer* popup = park(&level_, kColouringSpec);
    canvas.setup(kCanvasSpec);
    // The canvas is made first but stands at z 20: above the white picture and the fill, below the
    // outline at 50. Strokes therefore cover the poured colours and never the lines.
    canvas.createCanvas(popup);
    const NodeRow back[] = {
        {nullptr, popup, "Drawing_PopupBG.png", {512, 384}},
        {nullptr, popup, "DRoom_DrawPopup_BG.png", {373, 395}},
        {&panel, popup, "DRoom_DrawPopup_Panle.png", {821, 386}},
    };
    layout::addNodes(back);
    buildStrip();
    buildTools();
    const NodeRow buttons[] = {
        {&stripUp, popup, "DRoom_PanelBtn.png", {821, 661}},
        {&stripDown, popup, "DRoom_PanelBtn.png", {821, 118}},
    };
    layout::addNodes(buttons);
    // Both buttons use one picture; the lower one is turned upside down.
    stripDown->setFlippedY(true);

    const std::string white = whitePictureName(1);
    // The names are kept in local strings because the node rows hold bare pointers to their
    // characters until the nodes are added.
    const std::string lines = outlineName(1);
    layout::addNode({&whitePicture, popup, white.c_str(), {512, 384}});
    // One image object is kept for the popup's life, and takePicture() reads each new page into
    // it.
    pictureImage = vel::RefPtr<vel::Image>(vel::Image::create());
    readPage(1, *pictureImage);
    // Set before the fill makes its texture, so that the texture is created with four full
    // channels.
    vel::Texture2D::setDefaultAlphaPixelFormat(vel::PixelFormat::RGBA8888);
    fill = FloodFillSprite::create();
    fill->initWithImage(pictureImage.get());
    fill->setPosition(common::designPoint(512, 384));
    popup->addChild(fill);
    const NodeRow front[] = {
        {&outline, popup, lines.c_str(), {512, 384}, layout::byUniform(), 50},
        {&eraser,
         popup,
         "DRoom_DrawPopup_Eraser.png",
         {92, 107},
         layout::byUniform(),
         50,
         layout::withOpacity(common::kGhost)},
        {&done, popup, common::asset::kDoneButton, kDoneAt, layout::byUniform(), 50},
    };
    layout::addNodes(front);
    // This has to wait until the front nodes are added, since that is what fills the outline
    // pointer.
    showPage(1, *pictureImage, whitePicture, outline);

    writeSound.on(level_.frame.hitNode, 0.92f);
    eraseSound.on(level_.frame.hitNode, 0.79f);
}

void ColouringPopup::buildStrip() {
    const float width = panel->getContentSize().width;
    strip = vel::ScrollView::create({width, kStripHeight});
    strip->setContentSize({width - 20.0f, kContentHeight});
    strip->setPosition(kStripAt);
    strip->setDirection(vel::ScrollView::Direction::Vertical);
    panel->addChild(strip);
    vel::Node* content = strip->getContainer();
    const float x = (width - 20.0f) / 2 + 5.0f;
    for (int c = 1; c <= kColours; ++c) {
        vel::Sprite* swatch = vel::Sprite::create(swatchPicture(kThinBrush, c));
        // Swatches run downwards 100 apart: colour 1 at 950, colour 5 at 550, colour 10 at 50, all
        // within the content's 1000.
        swatch->setPosition({x, 950.0f - 100.0f * static_cast<float>(c - 1)});
        content->addChild(swatch);
        swatches[static_cast<std::size_t>(c - 1)] = swatch;
    }
    strip->setContentOffsetInDuration(kFirstColours, 1.0f);
}

void ColouringPopup::buildTools() {
    for (int k = 1; k <= kColouringTools; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // The tools stand in a column 130 apart, the first at 587 and the third at 327.
        layout::addNode({&toolBacks[i],
                         layer(),
                         "DRoom_DrawPopup_ToolBg.png",
                         {935, 587.0f - 130.0f * static_cast<float>(k - 1)}});
        vel::Sprite* icon = vel::Sprite::create(layout::numbered("DRoom_DrawPopup_Tool_%d.png", k));
        const vel::Size size = toolBacks[i]->getContentSize();
        icon->setPosition({size.width / 2, size.height / 2});
        // The icon is a child of its back and so measured from the back's corner. The bob moves
        // only the icon, and the back that touches are tested against stays still.
        toolBacks[i]->addChild(icon);
        toolIcons[i] = icon;
    }
    // The thin brush is the brush in use at first.
    toolIcons[kThinBrush - 1]->setOpacity(common::kUsed);
    toolIcons[kThinBrush - 1]->runAction(inUse());
}

void ColouringPopup::comeIn() {
    layer()->setPositionX(kSlideInFromX);
    bringIn(slideIn(layer(), [this] {
        opened();
        // Colour 1 is preset, so the brush may draw without a swatch being tapped first.
        if (selectedColour_ == 1) brushReady_ = true;
    }));
}

// Called from the choice while this layer is out of view. The strokes are cleared and the fill is
// rebuilt from the freshly read page, so nothing of an earlier colouring remains, even when the
// same page is picked again.
void ColouringPopup::takePicture(int page) {
    canvas.clear();
    readPage(page, *pictureImage);
    showPage(page, *pictureImage, whitePicture, outline);
    outline->runAction(act::sequence(act::delay(1.5f), act::fadeTo(0.3f, 255)));
    fill->initWithImage(pictureImage.get());
    fill->runAction(act::sequence(act::delay(1.5f), act::fadeTo(0.3f, 255)));
}

// ---- touches ---------------------------------------------------------------------------------

bool ColouringPopup::began(const common::Finger& finger) {
    if (!CloseUp::began(finger)) return false;
    held_ = true;
    start_ = finger.at();
    // Anchors the stroke under the finger, so the first move draws from here and not from where
    // the last stroke ended.
    canvas.startStroke(finger.raw());
    const vel::Vec2 p = finger.at(layer());
    const bool idle = level_.guard.open();
    for (int k = 1; k <= kColouringTools && active(); ++k) {
        const vel::Sprite* back = toolBacks[static_cast<std::size_t>(k - 1)];
        if (idle && common::isTakeable(back) && back->getBoundingBox().containsPoint(p)) {
            // The chosen tool ends the search, so one touch sets at most one tool.
            chooseTool(k);
            break;
        }
    }
    // The back tool closes the popup from inside the loop. The touch still counts as taken, but
    // nothing below may act on a layer that is leaving.
    if (!active()) return true;
    for (vel::Sprite* button : {stripUp, stripDown}) {
        if (!level_.guard.open() || !common::isTakeable(button) ||
            !button->getBoundingBox().containsPoint(p)) {
            continue;
        }
        // The hold lasts as long as the scroll it starts, so taps cannot pile up scrolls. The
        // guard is asked again for each button and for the eraser, because an earlier branch may
        // just have closed it.
        level_.guard.hold(1.0f);
        fx::play(common::asset::kTapSound);
        button->runAction(pressBlink());
        scrollStrip(button == stripUp ? kLastColours : kFirstColours);
    }
    if (level_.guard.open() && common::isTakeable(eraser) &&
        eraser->getBoundingBox().containsPoint(p)) {
        eraserTapped();
    }
    // Done is tested without the guard, so it answers even while a colour or a scroll holds it.
    if (done->isVisible() && done->getBoundingBox().containsPoint(p)) {
        doneTapped();
        return true;
    }
    // The bucket fills on the press, not on the release; pour() itself decides whether the touch
    // qualifies.
    pour(finger);
    return true;
}

void ColouringPopup::moved(const common::Finger& finger) {
    if (!held_) return;
    stroke(finger);
}

void ColouringPopup::ended(const common::Finger& finger) {
    if (!held_) return;
    held_ = false;
    // Colours are picked at the end of the touch, and only if it was a tap, so that dragging the
    // strip does not change the colour.
    if (active() && isTap(start_, finger.at())) pickColour(finger);
}

// ---- tools, colours, eraser --------------------------------------------------------------------

void ColouringPopup::chooseTool(int k) {
    fx::play(common::asset::kTapSound);
    // Every choice of tool disarms the bucket and the eraser. A newly chosen bucket pours nothing
    // until pickColour() arms it with a tapped colour.
    bucketReady_ = false;
    eraserOn_ = false;
    vel::Sprite* chosen = toolBacks[static_cast<std::size_t>(k - 1)];
    if (k == kBack) {
        chosen->runAction(pressBlink());
        // Overrides the shrinking close of kColouringSpec, which is kept for Done. Returning here
        // leaves selectedTool_ and the swatches as they were for the next visit.
        close(kSlideAway);
        level_.choice->comeBack();
        return;
    }
    for (int j = kThinBrush; j <= kBucket; ++j) {
        vel::Sprite* back = toolBacks[static_cast<std::size_t>(j - 1)];
        vel::Sprite* icon = toolIcons[static_cast<std::size_t>(j - 1)];
        common::markTakeable(back);
        // Stopping a blink or a bob can leave the node grey or off its place, so the colour and
        // the position are put back by hand.
        back->stopAllActions();
        back->setColor({255, 255, 255});
        icon->stopAllActions();
        const vel::Size size = back->getContentSize();
        icon->setPosition({size.width / 2, size.height / 2});
    }
    chosen->runAction(pressBlink());
    // Comes after the loop that marks each tool takeable; the other way round the mark would be
    // lost, and the tool in use would answer taps again.
    common::markUsed(chosen);
    toolIcons[static_cast<std::size_t>(k - 1)]->runAction(inUse());
    for (int c = 1; c <= kColours; ++c) {
        swatches[static_cast<std::size_t>(c - 1)]->setTexture(swatchPicture(k, c));
    }
    // The strip jumps to the first colours, waits 0.3 seconds and scrolls to the last ones in 1
    // second. Its touches come back at 1.35 seconds, just after the scroll has ended.
    strip->setContentOffset(kFirstColours);
    strip->setTouchEnabled(false);
    level_.frame.background->runAction(
        act::sequence(act::delay(0.3f), act::call([this] { scrollStrip(kLastColours); }),
                      act::delay(1.05f), act::call([this] { strip->setTouchEnabled(true); })));
    selectedTool_ = k;
    // The bucket changes neither width, so the brush scale stays as the last brush left it.
    if (k == kThinBrush) brushScale_ = 0.1f;
    if (k == kThickBrush) brushScale_ = 1.0f;
}

void ColouringPopup::scrollStrip(vel::Vec2 offset) {
    strip->setContentOffsetInDuration(offset, 1.0f);
}

void ColouringPopup::pickColour(const common::Finger& finger) {
    const vel::Rect area{kStripAt, {panel->getContentSize().width, kStripHeight}};
    // The view is tested before the swatches, as those scrolled out of it keep their boxes in the
    // content.
    if (!area.containsPoint(finger.at(panel)) || !level_.guard.open()) return;
    const vel::Vec2 p = finger.at(strip->getContainer());
    for (int c = 1; c <= kColours; ++c) {
        vel::Sprite* swatch = swatches[static_cast<std::size_t>(c - 1)];
        if (!common::isTakeable(swatch) || !swatch->getBoundingBox().containsPoint(p)) continue;
        // The eraser starts as a ghost and can be tapped only once a colour has been picked.
        common::markTakeable(eraser);
        selectedColour_ = c;
        fx::play(common::asset::kTapSound);
        level_.guard.hold(2.0f);
        // Exactly one of the two is ready after a pick: the bucket if it is the chosen tool,
        // otherwise the brush.
        bucketReady_ = selectedTool_ == kBucket;
        brushReady_ = !bucketReady_;
        swatch->runAction(nod());
        return;
    }
}

void ColouringPopup::eraserTapped() {
    brushReady_ = true;
    // The eraser is a mode of the brush, not a tool of its own: selectedTool_ stays as it is, and
    // chooseTool() ends the mode.
    eraserOn_ = true;
    level_.guard.hold(1.0f);
    fx::play(common::asset::kTapSound);
    eraser->runAction(act::sequence(act::scaleTo(0.5f, 0.9f), act::scaleTo(0.5f, 1.0f)));
}

// ---- the bucket and the brushes ---------------------------------------------------------------

void ColouringPopup::pour(const common::Finger& finger) {
    // A finger at exactly x = 700 does not pour. The eraser blocks the bucket even when a colour
    // has armed it.
    if (!(finger.at().x < kBucketRight) || eraserOn_ || !bucketReady_ || selectedTool_ != kBucket) {
        return;
    }
    fx::play("ColorFill.mp3");
    const vel::Color3B c = colour(selectedColour_);
    // The touch's own world point: the fill finds its pixel through the sprite's node space,
    // whatever the scene's and the level's scale.
    fill->fillFromPoint(finger.world(), {c.r, c.g, c.b, 255});
}

void ColouringPopup::stroke(const common::Finger& finger) {
    const bool painting = active() && brushReady_ && selectedTool_ != kBucket;
    if (!painting || !kStrokeArea.containsPoint(finger.at())) {
        // The next stroke starts from here: the path outside the area is not drawn.
        canvas.startStroke(finger.raw());
        return;
    }
    // Eraser and brushes share one brush record, so scale, blend and colour are all set again on
    // each move; whatever one mode left out would carry over from the other.
    common::BrushSpec& brush = canvas.brush();
    if (eraserOn_) {
        eraseSound.play(common::asset::kTowelRub);
        brush.scale = {1.0f, 1.0f};
        // Erasing takes pixels out of the stroke canvas only; the poured colours beneath it are
        // another node and stay.
        brush.blend = vel::BlendFunc::erase();
        brush.colour = {255, 255, 255};
    } else {
        writeSound.play("write.mp3");
        // The thin brush stamps at a tenth of the picture's size, the thick one at full size, as
        // the eraser does.
        brush.scale = {brushScale_, brushScale_};
        brush.blend = vel::BlendFunc::alphaPremultiplied();
        brush.colour = colour(selectedColour_);
    }
    // The stamps follow the finger itself, not the touch raised to the floor.
    canvas.strokeTo(finger.raw(), &level_);
}

// ---- Done, the saved drawing, the end ---------------------------------------------------------

bool ColouringPopup::save() {
    // Cleared first, so that each early return leaves the drawing marked as not saved.
    saved_ = false;
    vel::TextureCache& cache = vel::TextureCache::instance();
    cache.removeUnusedTextures();
    cache.removeAllTextures();
    const vel::Size win = layout::winSize();
    vel::RefPtr<vel::RenderTexture> photo(
        vel::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height)));
    if (!photo) {
        vel::logLine(vel::LogLevel::Error, kLogTag, "the drawing could not be rendered");
        return false;
    }
    photo->begin();
    // Drawn from the bottom up, in the order the layers show on screen. Only these four nodes are
    // drawn, which keeps the tools, the panel and the buttons out of the picture; a null one is
    // passed over.
    for (vel::Node* n :
         {static_cast<vel::Node*>(whitePicture), static_cast<vel::Node*>(fill),
          static_cast<vel::Node*>(canvas.canvas.texture()), static_cast<vel::Node*>(outline)}) {
        if (n) photo->drawNode(n);
    }
    photo->end();
    // Rendering comes before the write, so the file receives the finished drawing.
    vel::Renderer::instance().render();
    if (!photo->saveToFile(kDrawingFile)) {
        vel::logf(vel::LogLevel::Error, kLogTag, "the drawing could not be saved as \"%s\"",
                  kDrawingFile);
        return false;
    }
    saved_ = true;
    return true;
}

void ColouringPopup::doneTapped() {
    fx::play(common::asset::kTapSound);
    // Hidden first, since began() tests its visibility and a second tap must not save again. The
    // save has to precede close(), which shrinks the very nodes being photographed.
    done->setVisible(false);
    level_.SaveDrawPhoto();
    close();
}

void ColouringPopup::showDrawing() {
    // The cache lets go of its pictures so that the new file is read, not a copy from before.
    vel::TextureCache& cache = vel::TextureCache::instance();
    cache.removeUnusedTextures();
    cache.removeAllTextures();
    const std::string path = savedDrawingPath();
    // A drawing that could not be saved shows as nothing rather than as an older file.
    drawing = saved_ ? vel::Sprite::create(path) : nullptr;
    // Catches both failures: no sprite when the save failed, and a sprite without a texture when
    // the file could not be read. The empty sprite that replaces it lets the steps below run
    // unchanged.
    if (!drawing || !drawing->getTexture()) {
        vel::logf(vel::LogLevel::Warn, kLogTag,
                  "the saved drawing \"%s\" could not be read: "
                  "the table shows an empty picture",
                  path.c_str());
        drawing = vel::Sprite::create();
    }
    drawing->setScale(0.38f);
    // Placed in the table's own space, as its child, so it follows the table; at 0.38 a drawing
    // 1000 wide shows 380 wide.
    drawing->setPosition({194, 102});
    vel::Sprite* table = level_.table;
    table->addChild(drawing, 100);
    level_.frame.burstAt(table->getPosition());
    level_.Random_Vocal();
    const vel::Size win = layout::winSize();
    level_.Tool_Complete_Particle({win.width / 2, win.height / 2}, true);
}

}  // namespace drawing_room
