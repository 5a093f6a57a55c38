/*
 * Takes over the engine's shared singletons for the lifetime of one driver. The constructor saves
 * the log sink and file paths, resets the engine and opens a store; the destructor closes the
 * store and puts the saved values back. In between, launch() brings up the application, step()
 * runs frames, and touches pass through sendTouch() into the GL view. The queries read live engine
 * state on each call, and those that search for nodes share one depth-first walk, which also
 * settles which match comes first.
 */
#include "Driver.hpp"

#include <stdlib.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "vel/Director.hpp"
#include "vel/Events.hpp"
#include "vel/Files.hpp"
#include "vel/Node.hpp"
#include "vel/Random.hpp"
#include "vel/Ref.hpp"
#include "vel/Scene.hpp"
#include "vel/Store.hpp"
#include "vel/Time.hpp"

namespace vel::testing {
namespace fs = std::filesystem;

namespace {

// Allocated on first use and never freed, so hooks can be added from static initialisers and the
// map still exists while the program exits.
std::map<std::string, std::function<void()>>& resetHooks() {
    static auto* hooks = new std::map<std::string, std::function<void()>>();
    return *hooks;
}

void runResetHooks() {
    // A copy: a hook may add another.
    const auto hooks = resetHooks();
    // The map is sorted, so hooks run in the order of their names and not in the order they were
    // added.
    for (const auto& [name, hook] : hooks) {
        if (hook) hook();
    }
}

// Whether `dir` is a folder on a memory file system that this process may make folders in.
bool inMemoryAndWritable(const char* dir) {
#ifdef __linux__
    struct statfs fsInfo {};
    // The null check covers an unset variable passed straight on from getenv().
    if (!dir || *dir != '/' || ::statfs(dir, &fsInfo) != 0) return false;
    if (fsInfo.f_type != TMPFS_MAGIC && fsInfo.f_type != RAMFS_MAGIC) return false;
    std::error_code ec;
    // Making a folder inside another takes both write and search permission, so both are asked
    // for.
    return fs::is_directory(dir, ec) && ::access(dir, W_OK | X_OK) == 0;
#else
    (void)dir;
    return false;
#endif
}

// Where the driver's own folder goes. It is removed when the run ends and nothing reads it after
// a crash, so a memory file system suits it: on a disk, making and removing the folder allocates
// and frees a block (and with online discard the removal waits for the disk). A TMPDIR set by the
// user is taken as given; else the user's runtime folder or /dev/shm when in memory, else the
// system's temporary folder.
fs::path scratchParent() {
    // A TMPDIR that is set but empty counts as unset. When it has a value the candidates are
    // skipped, and temp_directory_path() reads the variable itself.
    if (const char* tmp = std::getenv("TMPDIR"); !tmp || !*tmp) {
        const char* const candidates[] = {std::getenv("XDG_RUNTIME_DIR"), "/dev/shm"};
        for (const char* dir : candidates) {
            if (inMemoryAndWritable(dir)) return dir;
        }
    }
    return fs::temp_directory_path();
}

std::string makeTempDir() {
    std::string templ = (scratchParent() / "velmora-test-XXXXXX").string();
    // mkdtemp() writes the chosen name over the X's in the string's own buffer, so templ is the
    // real path afterwards. Failure gives an empty string, which the constructor takes as having
    // no folder.
    if (!::mkdtemp(templ.data())) return {};
    return templ;
}

enum Phase { kBegan, kMoved, kEnded, kCancelled };

// Relies on the children being sorted by local z: the first loop stops at the first one that is
// not negative, and the second goes on from there. Children at -1, 0 and 2 give the order -1, the
// node itself, 0, 2.
void walk(Node* n, std::vector<Node*>& out) {
    const std::vector<Node*> kids = n->getSortedChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) walk(kids[i], out);
    out.push_back(n);
    for (; i < kids.size(); ++i) walk(kids[i], out);
}

}  // namespace

// ---- helpers ---------------------------------------------------------------------------------

std::vector<Node*> drawingOrder(Node* root) {
    std::vector<Node*> out;
    if (!root) return out;
    walk(root, out);
    // The sort must be stable, because nodes with equal global z have to keep the order that the
    // walk gave them.
    std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
        return a->getGlobalZOrder() < b->getGlobalZOrder();
    });
    return out;
}

bool isShown(const Node* node) {
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    // A null node never enters the loop, so this is what makes it count as not shown.
    return node != nullptr;
}

Vec2 worldCentre(const Node* node) {
    if (!node) return kUnreachablePoint;
    // The bounding box is in the parent's coordinates, so the parent does the conversion; a node
    // without a parent is taken to be in world coordinates already.
    const Vec2 c = node->getBoundingBox().center();
    return node->getParent() ? node->getParent()->convertToWorldSpace(c) : c;
}

// ---- driver ----------------------------------------------------------------------------------

void Driver::addResetHook(const std::string& name, std::function<void()> hook) {
    resetHooks()[name] = std::move(hook);
}

Driver::Driver(DriverOptions options) : options_(std::move(options)) {
    // The sink is installed first so that log lines from the rest of the setup are captured. It
    // holds `this`, which is why the destructor has to put the old one back.
    previousSink_ = setLogSink([this](const LogLine& l) {
        if (options_.keepHistory) logs_.push_back(l);
        if (options_.echoLog) writeToStandardError(l);
    });
    previousWritable_ = FileUtils::instance().getWritablePath();
    previousSearch_ = FileUtils::instance().getSearchPaths();

    dataDir_ = options_.dataDir;
    if (dataDir_.empty()) {
        dataDir_ = makeTempDir();
        // Ownership is claimed only for a folder that was really made, so the destructor's
        // remove_all() never touches a folder given in the options.
        ownsDataDir_ = !dataDir_.empty();
        if (dataDir_.empty()) logLine(LogLevel::Error, "driver", "cannot make a data directory");
    }
    resetEngine();

    FileUtils& files = FileUtils::instance();
    files.setWritablePath(dataDir_);
    std::vector<std::string> assets = options_.assetPaths;
#ifdef VELMORA_ASSET_DIR
    if (assets.empty()) assets.push_back(VELMORA_ASSET_DIR);
#endif
    files.setSearchPaths(assets);
    // A store in a folder of the driver's own, removed at the end, is a throwaway one: nothing
    // reads it after a crash. A given folder's store is kept as a player's is.
    Store::instance().open(
        files.getWritablePath() + "UserDefault.store",
        ownsDataDir_ ? Store::Durability::Throwaway : Store::Durability::Durable);
    Director::instance().setSurfaceSize(options_.frameSize);
    // The hooks come last, when the paths and the store are ready for them to use.
    runResetHooks();
}

Driver::~Driver() {
    // The hooks run first, while the store is still open and the application still exists.
    runResetHooks();
    resetEngine();
    // The owned application goes after the director has been reset, and the second drain releases
    // what its destructor may have left in the pool.
    ownedApp_.reset();
    AutoreleasePool::instance().drain();
    // The store is closed before its folder is removed below.
    Store::instance().close();
    WallClock::instance().useSystemClock();
    FileUtils::instance().setSearchPaths(previousSearch_);
    // Put back as it was: a run with a folder of its own makes no user data folder on its way out.
    FileUtils::instance().setWritablePath(previousWritable_, false);
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
    // Restored last, so lines logged during the teardown still reach this driver's sink.
    setLogSink(previousSink_);
}

// Used at both ends of a driver's life. Seeding the random source and restarting the simulated
// clock here gives each driver with the same options the same starting point.
void Driver::resetEngine() {
    Director::instance().reset();
    // Drained after the director's reset, so objects which that reset leaves to the pool are
    // released too.
    AutoreleasePool::instance().drain();
    Audio::instance().reset();
    Random::instance().seed(options_.seed);
    WallClock::instance().setSimulated(options_.wallClockEpoch);
    Application::setUrlHandler(nullptr);
    Application::setGLContextAttrs({});
}

bool Driver::launch(const std::function<void()>& initEntry) {
    Director::instance().setSurfaceSize(options_.frameSize);
    if (initEntry) initEntry();
    Application* app = Application::getInstance();
    if (!app) {
        logLine(LogLevel::Error, "driver", "launch: the init entry made no application object");
        return false;
    }
    app->initGLContextAttrs();
    const bool ok = app->applicationDidFinishLaunching();
    // The frame runs even when the launch hook answered false; the result was kept beforehand and
    // is returned unchanged.
    step(1);
    return ok;
}

bool Driver::launchOwned(const std::function<std::unique_ptr<Application>()>& make) {
    // The object is stored in ownedApp_ inside the init entry, so it outlives launch() and stays
    // until the driver goes.
    return launch([this, &make] { ownedApp_ = make ? make() : nullptr; });
}

void Driver::enterBackground() {
    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
}

void Driver::enterForeground() {
    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
}

void Driver::step(int frames) {
    for (int i = 0; i < frames; ++i) Director::instance().mainLoop();
}

void Driver::advance(double seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30 frames, while 0.008 s is 0.48 of a frame and
    // runs none.
    step(static_cast<int>(std::llround(seconds * 60.0)));
}

std::uint64_t Driver::frame() const {
    return Director::instance().getFrameCount();
}

// ---- input -----------------------------------------------------------------------------------

Vec2 Driver::toFramePixels(Vec2 design) const {
    Director& d = Director::instance();
    const Vec2 view = d.convertToUI(design);
    const GLView* v = d.getOpenGLView();
    if (!v) return view;
    return {view.x * v->getScaleX(), view.y * v->getScaleY()};
}

// The view is made before the point is converted, because toFramePixels() needs its scale.
void Driver::sendTouch(int phase, Vec2 design, int id) {
    Director& d = Director::instance();
    if (!d.getOpenGLView()) {
        // The launch made no view: input still needs one to come in through.
        logLine(LogLevel::Warn, "driver", "no GL view; making one for input");
        d.setOpenGLView(GLView::create("driver"));
    }
    GLView* view = d.getOpenGLView();
    const Vec2 px = toFramePixels(design);
    switch (phase) {
        case kBegan:
            view->handleTouchBegan(id, px.x, px.y);
            break;
        case kMoved:
            view->handleTouchMoved(id, px.x, px.y);
            break;
        case kEnded:
            view->handleTouchEnded(id, px.x, px.y);
            break;
        default:
            view->handleTouchCancelled(id, px.x, px.y);
            break;
    }
}

void Driver::touchDown(Vec2 p, int id) {
    sendTouch(kBegan, p, id);
}
void Driver::touchMove(Vec2 p, int id) {
    sendTouch(kMoved, p, id);
}
void Driver::touchUp(Vec2 p, int id) {
    sendTouch(kEnded, p, id);
}
void Driver::touchCancel(Vec2 p, int id) {
    sendTouch(kCancelled, p, id);
}

void Driver::tap(Vec2 p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

void Driver::drag(Vec2 from, Vec2 to, double seconds, int id) {
    // At least one frame, so a drag of zero seconds still moves before it lifts.
    const int frames = std::max(1, static_cast<int>(std::llround(seconds * 60.0)));
    touchDown(from, id);
    for (int i = 1; i <= frames; ++i) {
        // The frame runs before the move, so touch down and the first move fall in different
        // frames, while the last move and the lift share one.
        step(1);
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // A drag of 0.05 s has 3 frames, with moves at 1/3 and 2/3 of the way. The last uses `to`
        // itself, which avoids a rounding error in the end point.
        touchMove(i == frames ? to : from + (to - from) * t, id);
    }
    touchUp(to, id);
}

void Driver::back() {
    Director& d = Director::instance();
    // A key also comes in through the view, so one is made here if the launch made none.
    if (!d.getOpenGLView()) d.setOpenGLView(GLView::create("driver"));
    d.getOpenGLView()->handleKey(KeyCode::Back, true);
    d.getOpenGLView()->handleKey(KeyCode::Back, false);
}

// ---- queries ---------------------------------------------------------------------------------

Scene* Driver::runningScene() const {
    return Director::instance().getRunningScene();
}

std::vector<Scene*> Driver::sceneStack() const {
    return Director::instance().getSceneStack();
}

Node* Driver::layer() const {
    Scene* s = runningScene();
    if (!s || s->getChildren().empty()) return nullptr;
    return s->getChildren().front();
}

std::vector<Node*> Driver::nodes() const {
    // With no running scene the root is null and the list is empty, so the searches built on this
    // find nothing.
    return drawingOrder(runningScene());
}

std::vector<Node*> Driver::findByPicture(const std::string& picture, bool visibleOnly) const {
    std::vector<Node*> out;
    for (Node* n : nodes()) {
        // The name must match exactly; visibility counts the ancestors too, so a visible node
        // under a hidden parent is left out.
        if (n->pictureName() == picture && (!visibleOnly || isShown(n))) out.push_back(n);
    }
    return out;
}

Node* Driver::findOneByPicture(const std::string& picture, bool visibleOnly) const {
    const auto all = findByPicture(picture, visibleOnly);
    return all.empty() ? nullptr : all.front();
}

std::vector<Node*> Driver::findByTag(int tag) const {
    std::vector<Node*> out;
    for (Node* n : nodes()) {
        if (n->getTag() == tag) out.push_back(n);
    }
    return out;
}

std::vector<Node*> Driver::findByClass(const std::string& className) const {
    std::vector<Node*> out;
    for (Node* n : nodes()) {
        if (n->className() == className) out.push_back(n);
    }
    return out;
}

Store& Driver::store() const {
    return Store::instance();
}

const std::vector<AudioCall>& Driver::audioCalls() const {
    return Audio::instance().calls();
}

std::vector<std::string> Driver::playedEffects() const {
    std::vector<std::string> out;
    for (const AudioCall& c : audioCalls()) {
        if (c.op == "playEffect") out.push_back(c.file);
    }
    return out;
}

void Driver::clearAudioCalls() {
    Audio::instance().clearCalls();
}

// Searches the lines kept since this driver was made, by plain substring. With keepHistory off
// none are kept and the answer is false.
bool Driver::logged(const std::string& textPart) const {
    return std::any_of(logs_.begin(), logs_.end(), [&](const LogLine& l) {
        return l.text.find(textPart) != std::string::npos;
    });
}

}  // namespace vel::testing
