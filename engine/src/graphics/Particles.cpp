// Particle system nodes: an emitter description, its simulation and its drawing.
#include "vel/Particles.hpp"

#include <algorithm>
#include <cmath>
#include <new>
#include <set>

#include "ParticleSim.hpp"
#include "RenderImpl.hpp"
#include "vel/Files.hpp"
#include "vel/Image.hpp"
#include "vel/Log.hpp"
#include "vel/Random.hpp"
#include "vel/Texture.hpp"

namespace vel {

// init() and setTexture() put the default dot here in place of a null texture. It can still be
// null if the dot could not be made, so draw() checks.
struct ParticleSystem::Sim {
    particles::Simulation sim;
    RefPtr<Texture2D> texture;
};

namespace {

// Each system draws from its own generator, seeded from where the game's stream stands (read from
// a copy, so the game's own draws never move) and from the description's name. A seeded run thus
// repeats its effects exactly, and drawing effects never changes the game's rand() results.
std::uint32_t effectSeed(const std::string& file) {
    // Two systems made from the same description with no game draw between them get the same seed,
    // and so the same random sequence.
    Random peek = Random::instance();
    std::uint32_t h = 2166136261u;
    for (unsigned char c : file) h = (h ^ c) * 16777619u;
    return static_cast<std::uint32_t>(peek.nextInt()) ^ h;
}

// A soft round dot, the texture of emitters that name none (or a missing one).
Texture2D* defaultDot() {
    // Built on first use and shared by all systems. After a failure it stays null, so the next
    // call tries again.
    static RefPtr<Texture2D> dot;
    if (!dot) {
        constexpr int n = 32;
        std::vector<std::uint8_t> px(n * n * 4);
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // The half pixel measures from pixel centres and keeps the dot symmetric: columns
                // 15 and 16 lie at -1/32 and +1/32 of the radius.
                const float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f);
                const float dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
                const float d = std::sqrt(dx * dx + dy * dy);
                const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
                std::uint8_t* p = &px[(y * n + x) * 4];
                p[0] = p[1] = p[2] = 255;
                // Squaring softens the edge: halfway out, a is 0.5 and the alpha 64 rather than
                // 128.
                p[3] = static_cast<std::uint8_t>(std::lround(a * a * 255.0f));
            }
        }
        Texture2D* t = Texture2D::create();
        if (t && t->initWithData(px.data(), px.size(), PixelFormat::RGBA8888, n, n, Size(n, n))) {
            t->setSourceName("<particle dot>");
            dot = t;
        }
    }
    return dot.get();
}

bool warnOnce(const std::string& key) {
    static std::set<std::string> seen;
    return seen.insert(key).second;
}

// Keeps the slash, so that a file name can be appended directly: "fx/fire.plist" gives "fx/", and
// a bare name gives an empty string.
std::string directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Texture2D* textureFromData(const std::string& base64) {
    std::vector<std::uint8_t> bytes = particles::decodeBase64(base64);
    if (bytes.empty()) return nullptr;
    // Tells compressed data by its first bytes: 1f 8b opens gzip, 78 a common zlib header. A plain
    // PNG starts with 89 and goes to the image decoder untouched.
    const bool compressed =
        bytes.size() > 2 && ((bytes[0] == 0x1f && bytes[1] == 0x8b) || (bytes[0] == 0x78));
    if (compressed) bytes = particles::inflate(bytes);
    if (bytes.empty()) return nullptr;
    auto* image = Image::create();
    if (!image || !image->initWithImageData(bytes.data(), bytes.size())) return nullptr;
    Texture2D* t = Texture2D::create();
    if (!t || !t->initWithImage(image)) return nullptr;
    return t;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    return finishCreate(new (std::nothrow) ParticleSystem(),
                        [&](ParticleSystem* p) { return p->init(plist); });
}

// A missing or damaged description does not fail creation; the default emitter takes over, and
// only Node::init() can make this return false. The texture is looked for in the embedded data
// first, then in the named file, and last comes the default dot.
bool ParticleSystem::init(const std::string& plistName) {
    if (!Node::init()) return false;
    sim_ = std::make_unique<Sim>();
    file_ = plistName;
    particles::Emitter emitter;  // the small default emitter
    bool loaded = false;
    const std::string path = FileUtils::instance().fullPathForFilename(plistName);
    if (path.empty()) {
        if (warnOnce(plistName))
            logf(LogLevel::Info, kEngineTag, "particle description \"%s\" missing: default emitter",
                 plistName.c_str());
    } else {
        std::string error;
        plist::Value root;
        const auto text = FileUtils::instance().getStringFromFile(path);
        if (!text) {
            error = "unreadable";
        } else if (plist::parse(*text, root, error) &&
                   particles::readEmitter(root, emitter, error)) {
            loaded = true;
        }
        if (!loaded) {
            emitter = particles::Emitter{};
            logf(LogLevel::Warn, kEngineTag,
                 "particle description \"%s\" is damaged (%s): default emitter", plistName.c_str(),
                 error.c_str());
        }
    }
    Texture2D* tex = nullptr;
    if (loaded && !emitter.textureData.empty()) {
        tex = textureFromData(emitter.textureData);
        if (!tex)
            logf(LogLevel::Warn, kEngineTag, "particle description \"%s\": bad embedded texture",
                 plistName.c_str());
    }
    if (!tex && loaded && !emitter.textureFile.empty()) {
        std::string name = directoryOf(plistName) + emitter.textureFile;
        // The name is tried beside the description first, then as written.
        if (!FileUtils::instance().isFileExist(name)) name = emitter.textureFile;
        if (FileUtils::instance().isFileExist(name)) tex = TextureCache::instance().addImage(name);
    }
    sim_->texture = tex ? tex : defaultDot();
    sim_->sim.emitter = emitter;
    sim_->sim.random.seed(effectSeed(plistName));
    // Clears particles and clocks but not the emitter or the seed set just above. active_ repeats
    // the simulation's flag and has to be set wherever that one changes.
    sim_->sim.reset();
    active_ = true;
    // Only a loaded description carries a source position; with the default emitter the node stays
    // where it is.
    if (loaded) setPosition(emitter.sourcePosition);
    return true;
}

// Stops new births only. Living particles play out their lives, after which update() may remove
// the node.
void ParticleSystem::stopSystem() {
    sim_->sim.active = false;
    active_ = false;
}

void ParticleSystem::resetSystem() {
    sim_->sim.reset();
    active_ = true;
}

std::size_t ParticleSystem::getParticleCount() const {
    return sim_->sim.particles.size();
}

void ParticleSystem::setStartColor(Color4F c) {
    sim_->sim.emitter.startColor = c;
}
void ParticleSystem::setEndColor(Color4F c) {
    sim_->sim.emitter.endColor = c;
}
Color4F ParticleSystem::getStartColor() const {
    return sim_->sim.emitter.startColor;
}
Color4F ParticleSystem::getEndColor() const {
    return sim_->sim.emitter.endColor;
}

// These numbers are the ones a description uses, and emitterOrigin() and getPositionType() read
// them back; a new type needs all of these places changed.
void ParticleSystem::setPositionType(PositionType t) {
    sim_->sim.emitter.positionType = t == PositionType::Free       ? 0
                                     : t == PositionType::Relative ? 1
                                                                   : 2;
}

ParticleSystem::PositionType ParticleSystem::getPositionType() const {
    switch (sim_->sim.emitter.positionType) {
        case 1:
            return PositionType::Relative;
        case 2:
            return PositionType::Grouped;
        default:
            return PositionType::Free;
    }
}

// Measured against the time since the last reset. A longer duration does not revive a system that
// has already stopped; that takes resetSystem().
void ParticleSystem::setDuration(float seconds) {
    sim_->sim.emitter.duration = seconds;
}
float ParticleSystem::getDuration() const {
    return sim_->sim.emitter.duration;
}
void ParticleSystem::setBlendFunc(const BlendFunc& b) {
    sim_->sim.emitter.blend = b;
}
const BlendFunc& ParticleSystem::getBlendFunc() const {
    return sim_->sim.emitter.blend;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    sim_->texture = texture ? texture : defaultDot();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

namespace {

// Gives the emitter's place in the space its particles are tied to: the world for free ones, the
// parent for relative ones. Grouped particles get a constant zero, so they move with the node.
Vec2 emitterOrigin(const ParticleSystem& ps, int positionType) {
    if (positionType == 0) return ps.convertToWorldSpace({0, 0});
    if (positionType == 1) return ps.getPosition();
    return {};
}

}  // namespace

void ParticleSystem::update(float dt) {
    particles::Simulation& sim = sim_->sim;
    sim.step(dt, emitterOrigin(*this, sim.emitter.positionType));
    active_ = sim.active;
    if (!sim.active && sim.particles.empty() && autoRemove_ && getParent()) {
        // The parent may hold the last reference, and removal would then destroy this object while
        // its own method is still running.
        RefPtr<Node> keep(this);
        removeFromParent();
    }
}

void ParticleSystem::draw(Renderer& renderer, const Affine& nodeToWorld,
                          std::uint8_t displayedOpacity) {
    const particles::Simulation& sim = sim_->sim;
    Texture2D* tex = sim_->texture.get();
    if (!tex || sim.particles.empty()) return;
    const int tw = tex->getPixelsWide(), th = tex->getPixelsHigh();
    // Must come from the same function that update() uses for new particles, or the difference
    // below would mix two coordinate spaces.
    const Vec2 current = emitterOrigin(*this, sim.emitter.positionType);
    for (const particles::Particle& p : sim.particles) {
        if (p.size <= 0.0f) continue;
        // Takes back the emitter's own movement: born with the emitter at x 100 and drawn with it
        // at 130, a free particle is shifted by -30 and so stays put. For grouped particles both
        // terms are zero.
        const Vec2 at = p.pos + (p.startPos - current);
        const float s = p.size;
        // Read from right to left: texture pixels become a square of side s centred on zero with y
        // pointing up, which is then rotated and moved into place. A 32-pixel texture at size 16
        // is scaled by 0.5 and spans -8 to 8, so it turns about its middle.
        const Affine quad =
            Affine::translation(at.x, at.y) * Affine::rotationClockwise(p.rotation) *
            Affine{s / static_cast<float>(tw), 0, 0, -s / static_cast<float>(th), -s / 2, s / 2};
        // step() lets colour parts drift past 0 and 1, so they are clamped here before the
        // conversion to a byte.
        auto byte = [](float v) {
            return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        const auto opacity = static_cast<std::uint8_t>(
            (static_cast<unsigned>(byte(p.color.a)) * displayedOpacity + 127) / 255);
        recordTexture(renderer, tex, nullptr, 0, 0, tw, th, quad, nodeToWorld, opacity,
                      Color3B{byte(p.color.r), byte(p.color.g), byte(p.color.b)}, sim.emitter.blend,
                      true);
    }
}

}  // namespace vel
