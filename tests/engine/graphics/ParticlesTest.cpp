// Particle systems: descriptions, emission, stop and restart, determinism, damaged input.
#include <zlib.h>

#include <algorithm>

#include "GraphicsFixture.hpp"
#include "ParticleSim.hpp"

namespace veltest {
namespace {

using namespace vel;

// Builds a particle description as plist text. The defaults give an endless emitter (duration -1)
// of 50 particles living 1 s each, which the frame counts below rely on. `extra` goes in just
// before the closing dict, so it must hold whole key and value pairs.
std::string description(const std::string& extra, double duration = -1, int maxParticles = 50,
                        double life = 1.0) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>maxParticles</key><real>)" +
           std::to_string(maxParticles) + R"(</real>
<key>duration</key><real>)" +
           std::to_string(duration) + R"(</real>
<key>particleLifespan</key><real>)" +
           std::to_string(life) + R"(</real>
<key>particleLifespanVariance</key><real>0</real>
<key>emitterType</key><real>0</real>
<key>angle</key><real>90</real><key>angleVariance</key><real>30</real>
<key>speed</key><real>100</real><key>speedVariance</key><real>10</real>
<key>gravityx</key><real>0</real><key>gravityy</key><real>-50</real>
<key>startParticleSize</key><real>8</real><key>finishParticleSize</key><real>2</real>
<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0</real>
<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>
<key>finishColorRed</key><real>1</real><key>finishColorGreen</key><real>0</real>
<key>finishColorBlue</key><real>0</real><key>finishColorAlpha</key><real>0</real>
<key>blendFuncSource</key><integer>770</integer><key>blendFuncDestination</key><integer>1</integer>
<key>sourcePositionx</key><real>300</real><key>sourcePositiony</key><real>200</real>
)" + extra +
           "</dict></plist>";
}

// `text` with the value of `key` (its first) written as `value`.
std::string withValue(std::string text, const std::string& key, const std::string& value) {
    // The key must be in the text, since the result of this search is used unchecked. Only its
    // first occurrence is edited, so a key passed through `extra` that repeats an earlier one
    // would not be reached.
    const auto k = text.find("<key>" + key + "</key>");
    // The 11 is the length of "<key>" and "</key>" together, so the search for the value's tag
    // starts behind the key element. For "<key>angle</key><real>90</real>" at 0 it starts at 16,
    // finds the tag's '>' at 21, and `open` is 22, the first digit.
    const auto open = text.find('>', text.find('<', k + key.size() + 11)) + 1;
    // Just the characters between the tags are swapped, so a <real> stays a <real> and an
    // <integer> an <integer>, whatever text is put in. The value itself must not contain '<'.
    text.replace(open, text.find('<', open) - open, value);
    return text;
}

// Standard base64 with '=' padding: three bytes become four characters, and a tail of one or two
// bytes is filled up with zero bits. Empty input gives an empty string.
std::string base64(const std::vector<std::uint8_t>& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size rather than i < size - 2, because the unsigned subtraction would
    // wrap for inputs shorter than two bytes and the loop would read past the end.
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (in[i] << 16) | (in[i + 1] << 8) | in[i + 2];
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], t[v & 63]};
    }
    // One byte left: its 8 bits fill two characters, the last 4 bits being zero, and two '='
    // follow. The single byte 0x4D gives indices 19 and 16, so "TQ==".
    if (i + 1 == in.size()) {
        const unsigned v = in[i] << 16;
        out += {t[v >> 18], t[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        // Two bytes left: 16 bits spread over three characters, with two zero bits at the end and
        // one '='.
        const unsigned v = (in[i] << 16) | (in[i + 1] << 8);
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
    }
    return out;
}

// Compresses in a single deflate call, so the output buffer must take the whole result at once;
// there is no loop to go on with a fuller one.
std::vector<std::uint8_t> gzip(const std::vector<std::uint8_t>& in) {
    z_stream zs{};
    // Window bits of 15 ask for the largest window, and the added 16 makes zlib write a gzip
    // header and trailer in place of its own zlib wrapper.
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Data that does not compress comes out slightly longer than it went in, and the gzip header
    // and trailer are added to that. The extra 1024 bytes cover this for the tiny PNG used here.
    std::vector<std::uint8_t> out(in.size() + 1024);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    // Cuts off the unused part of the buffer; otherwise its zero bytes would be encoded into the
    // description as data after the gzip stream.
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

class ParticlesTest : public GraphicsTest {
protected:
    // Puts a system made from the named description into a new scene and runs that scene, so that
    // frame() advances it and the tests can render it as the running scene. The description must
    // be written before this call, unless its absence is what is tested.
    ParticleSystem* start(const std::string& name) {
        Scene* scene = Scene::create();
        ParticleSystem* ps = ParticleSystem::create(name);
        scene->addChild(ps);
        run(scene);
        return ps;
    }
};

TEST_F(ParticlesTest, EmitsFromTheDescriptionAndDrawsAdditively) {
    writeText("fx/burst.plist", description(""));
    ParticleSystem* ps = start("fx/burst.plist");
    // The position comes from the sourcePosition keys; nothing in the test sets it.
    EXPECT_EQ(ps->getPosition(), Vec2(300, 200));
    EXPECT_EQ(ps->getBlendFunc(), BlendFunc::additive());
    EXPECT_EQ(ps->getDuration(), -1.0f);
    frame(30);  // 0.5 s at 50 particles a second (50 / 1 s life)
    EXPECT_NEAR(static_cast<double>(ps->getParticleCount()), 25.0, 2.0);
    // Now 1.5 s in, longer than one life, so births and deaths balance near the maximum of 50. The
    // lower bound of 45 allows for particles that have died and are not yet replaced.
    frame(60);
    EXPECT_LE(ps->getParticleCount(), 50u);  // capped by the maximum
    EXPECT_GE(ps->getParticleCount(), 45u);
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(Director::instance().getRunningScene(), fb);
    // The box holds the whole plume. At angles of 60 to 120 degrees and speeds up to 110, a
    // particle drifts at most about 55 sideways in its 1 s and rises about 110 - 25 = 85 against
    // gravity, so it stays near x 245 to 355 and below y 285.
    int red = 0;
    for (int y = 150; y < 320; ++y)
        for (int x = 220; x < 380; ++x) red += at(fb, x, y).r > 40 && at(fb, x, y).g == 0;
    EXPECT_GT(red, 20);
}

TEST_F(ParticlesTest, StopResetAndDuration) {
    writeText("timed.plist", description("", 0.25));
    ParticleSystem* ps = start("timed.plist");
    // Half a second: emission ended at 0.25 s with about 12 particles out, and none of them has
    // reached its 1 s life, so the system is inactive but not yet empty.
    frame(30);
    EXPECT_FALSE(ps->isActive());  // the 0.25 s duration is over
    const std::size_t afterStop = ps->getParticleCount();
    EXPECT_GT(afterStop, 0u);
    // About 1.67 s in total; the last particle, born near 0.25 s, was gone by about 1.25 s.
    frame(70);  // every particle lived out its 1 s
    EXPECT_EQ(ps->getParticleCount(), 0u);
    ps->resetSystem();
    EXPECT_TRUE(ps->isActive());
    // 0.1 s, enough for about five births and still within the restarted 0.25 s duration. The
    // system is therefore emitting when stopSystem() is called, and it is that call which ends it.
    frame(6);
    EXPECT_GT(ps->getParticleCount(), 0u);
    ps->stopSystem();
    const std::size_t n = ps->getParticleCount();
    frame(1);
    EXPECT_LE(ps->getParticleCount(), n);  // nothing new once stopped
}

TEST_F(ParticlesTest, SeededRunsRepeatAndLeaveTheGameStreamAlone) {
    writeText("a.plist", description(""));
    Random::instance().seed(1234);
    // The first number the game stream gives under this seed with no particles about. It is what
    // play() must still get after its effects have run.
    const int firstGameDraw = vel::rand();
    // One complete run from a clean director. The order matters: the reset clears away the
    // previous scene first, and the seeding comes before the system is made, so that both runs
    // begin in the same state. The draw returned is the first the test itself takes after seeding.
    auto play = [&]() {
        Director::instance().reset();
        Director::instance().setSurfaceSize({1024, 768});
        Random::instance().seed(1234);
        start("a.plist");
        frame(20);
        FrameBuffer fb(1024, 768);
        Renderer::instance().renderFrame(Director::instance().getRunningScene(), fb);
        return std::make_pair(fb.readPixels(), vel::rand());
    };
    const auto first = play();
    const auto second = play();
    EXPECT_EQ(first.second, firstGameDraw);    // the effects drew nothing from the game stream
    EXPECT_TRUE(first.first == second.first);  // and repeat exactly under the same seed
}

TEST_F(ParticlesTest, EmbeddedGzipTextureIsUsed) {
    // A 4 x 4 opaque blue PNG, gzip'ed and base64'ed into the description.
    std::vector<std::uint8_t> px(4 * 4 * 4);
    // Red and green stay 0 from the vector's own initialisation; just the blue and alpha bytes of
    // each pixel are set.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i + 2] = 255;
        px[i + 3] = 255;
    }
    auto* img = Image::create();
    ASSERT_TRUE(img->initWithRawData(px.data(), px.size(), 4, 4));
    const std::string data = base64(gzip(img->encodePNG()));
    std::string text = description("<key>textureImageData</key><string>" + data + "</string>");
    // Edits `text` in place, so the calls build on one another. The tint multiplies the texture,
    // and the red of the base description would turn a pure blue texture black; hence the green
    // and blue channels are raised to 1.
    auto set = [&text](const std::string& key, const std::string& value) {
        text = withValue(text, key, value);
    };
    // White particles, normal (straight alpha) blending.
    for (const char* key :
         {"startColorGreen", "startColorBlue", "finishColorGreen", "finishColorBlue"})
        set(key, "1");
    set("blendFuncDestination", "771");
    writeText("blue.plist", text);
    // Cleared before loading, so the search through the logs further down sees what this
    // description caused.
    logs.clear();
    ParticleSystem* ps = start("blue.plist");
    EXPECT_EQ(ps->getBlendFunc(), BlendFunc::alphaNonPremultiplied());
    frame(10);
    ASSERT_GT(ps->getParticleCount(), 0u);
    for (const auto& l : logs) EXPECT_EQ(l.text.find("bad embedded"), std::string::npos);
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(Director::instance().getRunningScene(), fb);
    // Under a white tint, a white or grey texture would show as much red as blue. Asking for
    // strong blue with almost no red therefore picks out the embedded picture.
    int blue = 0;
    for (int y = 150; y < 320; ++y)
        for (int x = 220; x < 380; ++x) blue += at(fb, x, y).b > 100 && at(fb, x, y).r < 10;
    EXPECT_GT(blue, 0);  // drawn with the embedded blue square, tinted white
}

// Four ways to fail: a file that does not exist, a maximum that is not a number, a description
// without a maximum, and bytes that are not XML. Each must log something and still give a system
// that emits.
TEST_F(ParticlesTest, MissingOrDamagedDescriptionsGiveTheDefaultEmitter) {
    writeText("damaged.plist", "<plist><dict><key>maxParticles</key><real>x</real></dict></plist>");
    writeText("nokeys.plist", "<plist><dict><key>angle</key><real>3</real></dict></plist>");
    writeText("notxml.plist", "\x01\x02 garbage");
    for (const char* name : {"missing.plist", "damaged.plist", "nokeys.plist", "notxml.plist"}) {
        SCOPED_TRACE(name);
        // Emptied for each name, so that a complaint about an earlier description cannot satisfy
        // the check for this one.
        logs.clear();
        ParticleSystem* ps = start(name);
        ASSERT_NE(ps, nullptr);
        EXPECT_FALSE(logs.empty());
        frame(10);
        EXPECT_GT(ps->getParticleCount(), 0u);
        Director::instance().reset();
    }
}

TEST_F(ParticlesTest, ColourOverridesAndPositionTypes) {
    writeText("c.plist", description(""));
    ParticleSystem* ps = start("c.plist");
    ps->setStartColor({0, 1, 0, 1});
    ps->setEndColor({0, 1, 0, 1});
    EXPECT_EQ(ps->getStartColor(), (Color4F{0, 1, 0, 1}));
    ps->setPositionType(ParticleSystem::PositionType::Grouped);
    EXPECT_EQ(ps->getPositionType(), ParticleSystem::PositionType::Grouped);
    // Restarted after the overrides, so the particles counted below are emitted in green. Start
    // and end colour are both opaque, so they do not fade towards the threshold of 40 either.
    ps->resetSystem();
    frame(20);
    // Grouped particles move with the emitter.
    ps->setPosition(700, 500);
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(Director::instance().getRunningScene(), fb);
    // No frame passes between the move and the drawing, so the particles can be at the new place
    // just by following the emitter. Left behind, they would be around (300, 200), 400 px away in
    // x, and count as nearOld.
    int nearNew = 0, nearOld = 0;
    for (int y = 0; y < 768; ++y)
        for (int x = 0; x < 1024; ++x) {
            if (at(fb, x, y).g < 40) continue;
            (std::abs(x - 700) < 150 && std::abs(y - 500) < 150 ? nearNew : nearOld)++;
        }
    EXPECT_GT(nearNew, 0);
    EXPECT_EQ(nearOld, 0);
}

// Whole-number settings are range-checked before they are converted: a value beyond the target
// type (or NaN) has no defined conversion. Out of range, the loader logs the setting and uses
// what it uses for any value it does not take: gravity mode, the nearer position type, the
// key's default blend factor.
TEST_F(ParticlesTest, WholeNumberSettingsOutOfRangeFallBackWithALogLine) {
    struct Case {
        const char* key;
        // Kept as text so that "nan" and "1e300" pass through the plist parser as they would from
        // a file.
        const char* value;
        int read;  // the setting as loaded
        bool refused;
    };
    // Values are cut to their whole part before the range check: 1.9 is read as 1 and -0.5 as 0
    // without complaint, while -1 is refused. 2^32 and 2^40 have nothing but zeros in their low 32
    // bits, so a plain narrowing would turn them into a valid-looking 0; the expected 2 and 1 for
    // positionType and blendFuncSource would expose that.
    const Case cases[] = {
        {.key = "emitterType", .value = "1e300", .read = 0, .refused = true},
        {.key = "emitterType", .value = "-1e300", .read = 0, .refused = true},
        {.key = "emitterType", .value = "-1", .read = 0, .refused = true},
        {.key = "emitterType", .value = "nan", .read = 0, .refused = true},
        {.key = "emitterType", .value = "1099511627776", .read = 0, .refused = true},  // 2^40
        {.key = "emitterType", .value = "2", .read = 0, .refused = true},
        {.key = "emitterType", .value = "1.9", .read = 1, .refused = false},  // the whole part
        {.key = "emitterType", .value = "1", .read = 1, .refused = false},
        {.key = "emitterType", .value = "-0.5", .read = 0, .refused = false},
        {.key = "positionType", .value = "1e300", .read = 2, .refused = true},
        {.key = "positionType", .value = "-1e300", .read = 0, .refused = true},
        {.key = "positionType", .value = "-1", .read = 0, .refused = true},
        {.key = "positionType", .value = "nan", .read = 0, .refused = true},
        {.key = "positionType", .value = "1099511627776", .read = 2, .refused = true},
        {.key = "positionType", .value = "3", .read = 2, .refused = true},
        {.key = "positionType", .value = "2.9", .read = 2, .refused = false},
        {.key = "positionType", .value = "0", .read = 0, .refused = false},
        {.key = "blendFuncSource", .value = "1e300", .read = 1, .refused = true},
        {.key = "blendFuncSource", .value = "-1", .read = 1, .refused = true},
        {.key = "blendFuncSource", .value = "nan", .read = 1, .refused = true},
        {.key = "blendFuncSource", .value = "1099511627776", .read = 1, .refused = true},
        {.key = "blendFuncSource", .value = "4294967296", .read = 1, .refused = true},  // 2^32
        {.key = "blendFuncSource", .value = "776", .read = 1, .refused = true},
        {.key = "blendFuncSource", .value = "2", .read = 1, .refused = true},  // no factor
        {.key = "blendFuncSource", .value = "775", .read = 775, .refused = false},
        {.key = "blendFuncSource", .value = "-0.5", .read = 0, .refused = false},
        {.key = "blendFuncDestination", .value = "-1", .read = 771, .refused = true},
        {.key = "blendFuncDestination", .value = "1e300", .read = 771, .refused = true},
        {.key = "blendFuncDestination", .value = "768", .read = 768, .refused = false},
    };
    // Brings the differently typed settings to one int, so a single comparison serves the whole
    // table.
    auto setting = [](const particles::Emitter& e, const std::string& key) -> int {
        if (key == "emitterType") return e.mode == particles::Mode::Radius ? 1 : 0;
        if (key == "positionType") return e.positionType;
        return static_cast<int>(key == "blendFuncSource" ? e.blend.src : e.blend.dst);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        plist::Value root;
        std::string error;
        // The base description has no positionType, so one is added for withValue() to find. Its
        // value 1 differs from the fallbacks 0 and 2, so a refused value cannot pass by leaving
        // the old one in place.
        ASSERT_TRUE(plist::parse(
            withValue(description("<key>positionType</key><real>1</real>"), c.key, c.value), root,
            error));
        particles::Emitter e;
        logs.clear();
        // Reading succeeds for refused values too; they show in the result and the log, not in the
        // return value.
        ASSERT_TRUE(particles::readEmitter(root, e, error));
        EXPECT_EQ(setting(e, c.key), c.read);
        // The line must be a warning and start with this key's name: find() returning 0 means a
        // match at the very beginning.
        const bool logged = std::any_of(logs.begin(), logs.end(), [&](const LogLine& l) {
            return l.level == LogLevel::Warn &&
                   l.text.find(std::string("particle description: ") + c.key) == 0;
        });
        EXPECT_EQ(logged, c.refused);
        // One line for a refused value and none otherwise, so the untouched settings may not raise
        // warnings of their own.
        EXPECT_EQ(logs.size(), c.refused ? 1u : 0u);
    }
}

// A bad setting in a description file leaves the rest of it in use.
TEST_F(ParticlesTest, AnOutOfRangeSettingLeavesTheDescriptionInUse) {
    writeText("far.plist", withValue(description(""), "blendFuncSource", "-1e300"));
    logs.clear();
    ParticleSystem* ps = start("far.plist");
    // The destination 1 comes from the description, as its own fallback would be 771. Together
    // with the position below, it shows that just the source factor was replaced.
    EXPECT_EQ(ps->getBlendFunc(),
              (BlendFunc{.src = gl::GL_ONE, .dst = gl::GL_ONE}));  // the default source
    EXPECT_EQ(ps->getPosition(), Vec2(300, 200));
    // Asserted, not merely expected, because the next check reads logs[0].
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].text.find("blendFuncSource"), std::string::npos);
    frame(10);
    EXPECT_GT(ps->getParticleCount(), 0u);
}

}  // namespace
}  // namespace veltest
