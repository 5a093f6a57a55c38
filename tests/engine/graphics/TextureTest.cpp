// Texture cache, GL-shaped uploads, placeholders and the size table, sprite sheets.
#include <set>

#include "GraphicsFixture.hpp"

namespace veltest {
namespace {

using namespace vel;

// Fixture for the texture tests. Each test writes its pictures and size tables as files, asks the
// texture cache, the placeholder tables or the sprite frame cache for them by name, and then
// checks the sizes, the drawn pixels and the lines logged on the way. Caches, budgets, the upload
// counter and the working directory are shared by the process, so the tests compare counters with
// a value taken beforehand and put back what they change.
class TextureTest : public GraphicsTest {
protected:
    // Encodes one flat colour with the engine's own Image, so that loading goes through a real PNG
    // decode. The ASSERT inside returns from this helper alone: if it fails, the calling test is
    // marked failed but runs on without the file.
    void writePng(const std::string& name, int w, int h, Color4B c) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r;
            px[i + 1] = c.g;
            px[i + 2] = c.b;
            px[i + 3] = c.a;
        }
        auto* img = Image::create();
        ASSERT_TRUE(img->initWithRawData(px.data(), px.size(), w, h));
        writeFile(name, img->encodePNG());
    }
    // Counts log lines rather than occurrences: a line that holds the needle twice adds one. The
    // needle is a plain substring, so a short one such as "ignored" gathers the messages of every
    // table.
    int countLogs(const std::string& needle) const {
        int n = 0;
        for (const auto& l : logs) n += l.text.find(needle) != std::string::npos;
        return n;
    }
};

// The cache and its users hold separate references: clearing the cache drops the entry by name,
// while the texture lives on for as long as a sprite holds it.
TEST_F(TextureTest, CacheSharesTexturesAndRemovalKeepsHeldOnesValid) {
    writePng("ball.png", 30, 20, {1, 2, 3, 255});
    Texture2D* a = TextureCache::instance().addImage("ball.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(TextureCache::instance().addImage("ball.png"), a);
    EXPECT_FALSE(a->isPlaceholder());
    Sprite* s = Sprite::create("ball.png");
    // A created sprite belongs to the autorelease pool, so without this retain the drain below
    // would destroy it and its hold on the texture. The release near the end pairs with it.
    s->retain();
    EXPECT_EQ(s->getContentSize(), Size(30, 20));
    AutoreleasePool::instance().drain();
    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::instance().getTextureForKey("ball.png"), a);  // the sprite holds it
    // Unlike removeUnusedTextures, this drops entries that are still held, so the next lookup by
    // name finds nothing although the sprite still has its texture.
    TextureCache::instance().removeAllTextures();
    EXPECT_EQ(TextureCache::instance().getTextureForKey("ball.png"), nullptr);
    EXPECT_EQ(s->getTexture()->getPixelsWide(), 30);  // still valid
    Texture2D* again = TextureCache::instance().addImage("ball.png");
    EXPECT_NE(again, nullptr);
    s->release();
    // The drain has to come before the removal: references waiting in the pool would still make
    // the reloaded texture look used, and the count would not reach zero.
    AutoreleasePool::instance().drain();
    TextureCache::instance().removeUnusedTextures();
    EXPECT_EQ(TextureCache::instance().count(), 0u);
}

TEST_F(TextureTest, ChangingThePictureChangesTheContentSize) {
    writePng("small.png", 10, 12, {255, 0, 0, 255});
    writePng("large.png", 50, 40, {0, 255, 0, 255});
    Sprite* s = Sprite::create("small.png");
    EXPECT_EQ(s->getContentSize(), Size(10, 12));
    s->setTexture("large.png");
    EXPECT_EQ(s->getContentSize(), Size(50, 40));
    EXPECT_EQ(s->pictureName(), "large.png");
}

// Uploads go to the texture bound at that moment and must match its size; accepted ones replace
// the pixels a sprite already shows and raise a counter.
TEST_F(TextureTest, GlUploadReplacesPixelsAndIsCounted) {
    Texture2D* tex = solidTexture(4, 2, {0, 0, 0, 255});
    Sprite* s = Sprite::createWithTexture(tex);
    // A sprite is centred on its position by default, so these 4 x 2 pixels cover x 8 to 12 and y
    // 9 to 11, and the sample at 10,10 falls inside.
    s->setPosition(10, 10);
    Node* root = Node::create();
    root->addChild(s);
    std::vector<std::uint8_t> px(4 * 2 * 4, 0);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i] = 200;  // red
        px[i + 3] = 255;
    }
    // The counter runs on across tests, so only its growth from here is checked.
    const auto before = gl::uploadCount();
    gl::glBindTexture(gl::GL_TEXTURE_2D, tex->getName());
    gl::glTexImage2D(gl::GL_TEXTURE_2D, 0, gl::GL_RGBA, 4, 2, 0, gl::GL_RGBA, gl::GL_UNSIGNED_BYTE,
                     px.data());
    gl::glBindTexture(gl::GL_TEXTURE_2D, 0);
    EXPECT_EQ(gl::uploadCount(), before + 1);
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(root, fb);
    EXPECT_EQ(at(fb, 10, 10).r, 200);
    // A wrong-sized upload, or one with nothing bound, changes nothing.
    gl::glBindTexture(gl::GL_TEXTURE_2D, tex->getName());
    // 2 x 2 does not match the 4 x 2 texture. The buffer holds more than the 16 bytes such an
    // upload would need, so the size alone is what gets it refused.
    gl::glTexImage2D(gl::GL_TEXTURE_2D, 0, gl::GL_RGBA, 2, 2, 0, gl::GL_RGBA, gl::GL_UNSIGNED_BYTE,
                     px.data());
    gl::glBindTexture(gl::GL_TEXTURE_2D, 0);
    gl::glTexImage2D(gl::GL_TEXTURE_2D, 0, gl::GL_RGBA, 4, 2, 0, gl::GL_RGBA, gl::GL_UNSIGNED_BYTE,
                     px.data());
    // Neither refused call is counted: the total still shows just the one upload accepted above.
    EXPECT_EQ(gl::uploadCount(), before + 1);
}

// A table line is a name, a width and a height, with anything from # on left out. Names may hold
// spaces and digits, so the numbers are those at the end of the line: "Tool Entry & Exit 1.png 30
// 40" gives 30 x 40 and keeps the 1 in the name.
TEST_F(TextureTest, MissingPictureGetsALoggedPlaceholderSizedByTheTable) {
    writeText("placeholder-sizes.txt",
              "# comment line\n"
              "bg_room.png 1024 768   # full screen\n"
              "Tool Entry & Exit 1.png 30 40\n"
              "broken line\n"
              "negative.png -3 5\n");
    // The folder's tables come after the single file, so this 1 x 1 does not override the 1024 x
    // 768 given there, while panel.png, named only here, is found.
    writeText("placeholder-sizes/levels.txt", "panel.png 300 120\nbg_room.png 1 1\n");
    EXPECT_EQ(Placeholders::instance().sizeFor("bg_room.png"), Size(1024, 768));
    EXPECT_EQ(Placeholders::instance().sizeFor("Tool Entry & Exit 1.png"), Size(30, 40));
    EXPECT_EQ(Placeholders::instance().sizeFor("panel.png"), Size(300, 120));
    EXPECT_EQ(Placeholders::instance().sizeFor("negative.png"), Placeholders::kDefaultSize);
    EXPECT_EQ(Placeholders::instance().sizeFor("other.png"), Placeholders::kDefaultSize);
    // Line numbers start at 1 and count comment lines too, which makes "broken line" the fourth
    // and the negative width the fifth.
    EXPECT_EQ(countLogs("line 4 ignored"), 1);
    EXPECT_EQ(countLogs("line 5 ignored"), 1);

    Sprite* a = Sprite::create("bg_room.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getContentSize(), Size(1024, 768));
    EXPECT_TRUE(a->getTexture()->isPlaceholder());
    TextureCache::instance().removeAllTextures();
    // With the cache emptied, this goes through the missing picture again. The log line must not
    // be repeated, so what has been logged is remembered apart from the cached textures.
    Sprite::create("bg_room.png");
    EXPECT_EQ(countLogs("\"bg_room.png\" missing"), 1);  // logged once
}

// Two opposite rules of precedence meet here: within one file the last line for a name holds, but
// between files the first file that has the name holds.
TEST_F(TextureTest, SizeTableLinesAndFilesCountInTheirOrder) {
    // Tabs, a plus sign, leading zeros and a carriage return at the end are accepted, so "+7" and
    // "007" both give 7. Hexadecimal, a number too long for an integer, a side of 4097 and a
    // missing height each make the line count for nothing, and the name falls back to the default
    // size.
    writeText("placeholder-sizes.txt",
              "a.png 10 20\n"
              "b.png\t+7\t007\n"
              "c d.png  5 6  # two words\n"
              "e.png 0x10 5\n"
              "f.png 99999999999999999999 5\n"
              "g.png 4096 4097\n"
              "h.png 3 4\r\n"
              "i.png 1 1\n"
              "i.png 2 2\n"
              "j.png 5 5\n"
              "m.png 12\n");
    // Written before a.txt on purpose: k.png must come out as 8 x 8 from a.txt, which shows that
    // the files are taken by name and not by the order they were made in.
    writeText("placeholder-sizes/b.txt", "k.png 7 7\n");
    writeText("placeholder-sizes/a.txt", "j.png 6 6\nk.png 8 8\n");
    writeText("placeholder-sizes/notes.md", "l.png 9 9\n");
    // A file called just ".txt" is a name without an extension to std::filesystem, so it is passed
    // over as notes.md is.
    writeText("placeholder-sizes/.txt", "n.png 9 9\n");
    const struct {
        const char* name;
        Size size;
    } cases[] = {
        {"a.png", {10, 20}},
        {"b.png", {7, 7}},
        {"c d.png", {5, 6}},
        {"e.png", Placeholders::kDefaultSize},
        {"f.png", Placeholders::kDefaultSize},
        {"g.png", Placeholders::kDefaultSize},
        {"h.png", {3, 4}},
        {"i.png", {2, 2}},  // the last line of a file holds
        {"j.png", {5, 5}},  // the single table before the folder's
        {"k.png", {8, 8}},  // the folder's files by name
        {"l.png", Placeholders::kDefaultSize},
        {"n.png", Placeholders::kDefaultSize},
        {"m.png", Placeholders::kDefaultSize},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Placeholders::instance().sizeFor(c.name), c.size) << c.name;
    // The message quotes the whole line and names its file, so a bad entry can be found from the
    // log alone.
    EXPECT_EQ(countLogs("placeholder-sizes.txt: line 4 ignored: \"e.png 0x10 5\""), 1);
    EXPECT_EQ(countLogs("placeholder-sizes.txt: line 11 ignored: \"m.png 12\""), 1);
}

// One word may follow the two numbers and choose how the placeholder is drawn. An unknown word
// costs only the kind: odd.png keeps its 11 x 12 and becomes a card. A line without a name or
// without two positive numbers is dropped whole, its kind included.
TEST_F(TextureTest, ALastWordAfterTheNumbersNamesTheKind) {
    // The last line has no newline after it and must still be read. twice.png shows that a later
    // line replaces the earlier one completely: its second line names no kind, so glass does not
    // carry over and it is a card.
    writeText("placeholder-sizes.txt",
              "plain.png 10 20\n"
              "transparentblack.png 1024 768 dimmer\n"
              "Tool Entry & Exit 1.png 30 40 arrow   # a name with spaces\n"
              "frame 2.png 50 60\tframe\n"
              "card.png 7 8 card\n"
              "odd.png 11 12 sparkle\n"
              "Dimmer.png 13 14 Dimmer\n"
              "numbers 3 4 5.png 15 16\n"
              "short.png 17 ring\n"
              "zero.png 0 5 dirt\n"
              "9 9 brush\n"
              "twice.png 1 1 glass\n"
              "twice.png 2 2\n"
              "last.png 18 19 ring");
    const struct {
        const char* name;
        Size size;
        PlaceholderKind kind;
    } cases[] = {
        {"plain.png", {10, 20}, PlaceholderKind::Card},
        {"transparentblack.png", {1024, 768}, PlaceholderKind::Dimmer},
        {"Tool Entry & Exit 1.png", {30, 40}, PlaceholderKind::Arrow},
        {"frame 2.png", {50, 60}, PlaceholderKind::Frame},
        {"card.png", {7, 8}, PlaceholderKind::Card},
        {"odd.png", {11, 12}, PlaceholderKind::Card},     // unknown: a card
        {"Dimmer.png", {13, 14}, PlaceholderKind::Card},  // the words are lower case
        {"numbers 3 4 5.png", {15, 16}, PlaceholderKind::Card},
        {"short.png", Placeholders::kDefaultSize, PlaceholderKind::Card},  // ignored
        {"zero.png", Placeholders::kDefaultSize, PlaceholderKind::Card},   // ignored
        {"twice.png", {2, 2}, PlaceholderKind::Card},  // the last line holds, kind and all
        {"last.png", {18, 19}, PlaceholderKind::Ring},
        {"other.png", Placeholders::kDefaultSize, PlaceholderKind::Card},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Placeholders::instance().sizeFor(c.name), c.size) << c.name;
        EXPECT_EQ(Placeholders::instance().kindFor(c.name), c.kind) << c.name;
    }
    EXPECT_EQ(countLogs("placeholder-sizes.txt: line 6: unknown placeholder kind \"sparkle\", "
                        "drawn as a card"),
              1);
    EXPECT_EQ(countLogs("line 7: unknown placeholder kind \"Dimmer\""), 1);
    // Two unknown words, two messages, although every name was looked up for both size and kind:
    // the warning comes from reading the table, not from asking it.
    EXPECT_EQ(countLogs("unknown placeholder kind"), 2);
    EXPECT_EQ(countLogs("line 9 ignored: \"short.png 17 ring\""), 1);
    EXPECT_EQ(countLogs("line 10 ignored: \"zero.png 0 5 dirt\""), 1);
    EXPECT_EQ(countLogs("line 11 ignored: \"9 9 brush\""), 1);
    EXPECT_EQ(countLogs("ignored"), 3);
}

TEST_F(TextureTest, SizeTablesAreReadFromARelativeAssetFolder) {
    writeText("placeholder-sizes.txt", "a.png 10 20\n");
    writeText("placeholder-sizes/level.txt", "b.png 30 40\n");
    const auto previous = std::filesystem::current_path();
    // From the parent directory the asset folder can be reached by its bare name, which gives the
    // search path below a relative form.
    std::filesystem::current_path(assets.parent_path());
    FileUtils::instance().setSearchPaths({assets.filename().string()});
    // The tables are looked for along the search paths, so they are reloaded after the paths
    // change.
    Placeholders::instance().reload();
    const Size a = Placeholders::instance().sizeFor("a.png");
    const Size b = Placeholders::instance().sizeFor("b.png");
    // The sizes are fetched first and checked only once the directory is back, because the working
    // directory belongs to the whole process and would otherwise carry over into later tests.
    std::filesystem::current_path(previous);
    EXPECT_EQ(a, Size(10, 20));
    EXPECT_EQ(b, Size(30, 40));
}

// The tables are read in their order only as far as a name asks (each file's bad lines are logged
// when it is read), from the folders as they were when first asked for.
TEST_F(TextureTest, TablesAreReadOnlyAsFarAsANameAsks) {
    writeText("placeholder-sizes.txt", "first.png 10 20\n");
    writeText("placeholder-sizes/a.txt", "broken\nsecond.png 30 40\n");
    writeText("placeholder-sizes/b.txt", "also broken\nfirst.png 1 1\nthird.png 5 6 ring\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(assets.parent_path());
    // The trailing slash gives the same relative folder in another spelling, which must lead to
    // the same tables.
    FileUtils::instance().setSearchPaths({assets.filename().string() + "/"});
    Placeholders::instance().reload();
    Placeholders& tables = Placeholders::instance();

    // The first table answers this name, so the search stops there and the broken lines of a.txt
    // and b.txt are not yet seen.
    EXPECT_EQ(tables.sizeFor("first.png"), Size(10, 20));
    EXPECT_EQ(countLogs("ignored"), 0) << "only the first table is read";
    // Put back before a.txt and b.txt are opened. They are still found below, so their places were
    // settled at the first question and no longer depend on the working directory.
    std::filesystem::current_path(previous);
    EXPECT_EQ(tables.sizeFor("second.png"), Size(30, 40));
    EXPECT_EQ(countLogs("a.txt: line 1 ignored"), 1);
    EXPECT_EQ(countLogs("b.txt"), 0);
    // A name that no table holds forces the reading of all of them, which is when the bad line of
    // b.txt gets logged.
    EXPECT_EQ(tables.sizeFor("none.png"), Placeholders::kDefaultSize);
    EXPECT_EQ(countLogs("b.txt: line 1 ignored"), 1);
    EXPECT_EQ(tables.kindFor("third.png"), PlaceholderKind::Ring);
    // b.txt has been read by now and gives this name 1 x 1, but the earlier table still decides.
    EXPECT_EQ(tables.sizeFor("first.png"), Size(10, 20));
    // One bad line in each folder table, logged once: later questions use what was read and do not
    // open the files again.
    EXPECT_EQ(countLogs("ignored"), 2);
}

// The same relative search path as for the tables, now for a picture file: it must load as itself,
// with no placeholder and no "not found" line.
TEST_F(TextureTest, APictureInARelativeAssetFolderLoadsAsItself) {
    writePng("real.png", 12, 6, {9, 8, 7, 255});
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(assets.parent_path());
    FileUtils::instance().setSearchPaths({assets.filename().string()});
    Texture2D* tex = TextureCache::instance().addImage("real.png");
    std::filesystem::current_path(previous);
    ASSERT_NE(tex, nullptr);
    EXPECT_FALSE(tex->isPlaceholder());
    EXPECT_EQ(tex->getContentSize(), Size(12, 6));
    EXPECT_EQ(countLogs("not found"), 0);
}

// The limit itself is allowed: 4096 x 1 loads, 4097 x 1 does not. A single row keeps the files
// small while one side still goes over.
TEST_F(TextureTest, APictureLargerThanThePhonesTexturesShowsItsPlaceholder) {
    writePng("wide.png", kMaxPictureSide + 1, 1, {1, 2, 3, 255});
    writePng("edge.png", kMaxPictureSide, 1, {1, 2, 3, 255});
    Texture2D* wide = TextureCache::instance().addImage("wide.png");
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->isPlaceholder());
    EXPECT_EQ(countLogs("larger than 4096 a side"), 1);
    Texture2D* edge = TextureCache::instance().addImage("edge.png");
    ASSERT_NE(edge, nullptr);
    EXPECT_FALSE(edge->isPlaceholder());
}

TEST_F(TextureTest, PicturesPastTheirBudgetShowTheirPlaceholders) {
    const std::size_t before = livePictureBytes();
    // Each picture takes 100 x 100 x 4 = 40000 bytes, so there is room for exactly two beyond what
    // is already live. The second fills the budget to the last byte and is accepted; the third
    // would need 120000 and is turned away.
    setPictureBudget(before + 2 * 100 * 100 * 4);
    for (const char* name : {"one.png", "two.png", "three.png"})
        writePng(name, 100, 100, {5, 6, 7, 255});
    Texture2D* one = TextureCache::instance().addImage("one.png");
    Texture2D* two = TextureCache::instance().addImage("two.png");
    Texture2D* three = TextureCache::instance().addImage("three.png");
    EXPECT_FALSE(one->isPlaceholder());
    EXPECT_FALSE(two->isPlaceholder());
    EXPECT_TRUE(three->isPlaceholder());
    EXPECT_EQ(countLogs("past their"), 1);
    // The placeholder shown for the third picture adds nothing to this total.
    EXPECT_EQ(livePictureBytes(), before + 2 * 100 * 100 * 4);
    // A picture let go gives its bytes back.
    TextureCache::instance().removeAllTextures();
    // The bytes come back when a texture is destroyed, so the references left in the pool must go
    // as well as the cache's own.
    AutoreleasePool::instance().drain();
    EXPECT_EQ(livePictureBytes(), before);
    // The budget holds for the whole process; left this small, it would turn later tests' pictures
    // into placeholders.
    setPictureBudget(kPictureBudgetBytes);
}

TEST_F(TextureTest, PlaceholderLooksLikeAStandIn) {
    Image* a = Placeholders::instance().generate("apple.png");
    Image* b = Placeholders::instance().generate("pear.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Neither name is in a table, so both pictures have the default size and one width serves for
    // sampling either.
    const int w = a->getWidth(), h = a->getHeight();
    auto px = [](Image* img, int x, int y) {
        const std::uint8_t* p =
            img->getData() + (static_cast<std::size_t>(y) * img->getWidth() + x) * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(px(a, 0, 0).a, 0);  // rounded corner
    // Row 4 lies below the top border and above the written name, so it shows the plain fill.
    const Color4B fill = px(a, w / 2, 4);
    const Color4B border = px(a, w / 2, 0);
    EXPECT_EQ(fill.a, 255);
    EXPECT_LT(border.r + border.g + border.b, fill.r + fill.g + fill.b);  // darker border
    EXPECT_FALSE(fill == px(b, w / 2, 4));                                // colour from the name
    // Generating the same name again must give the same colour: it follows from the name and not
    // from chance or order.
    EXPECT_EQ(fill, px(Placeholders::instance().generate("apple.png"), w / 2, 4));
    // The name is written inside: some pixels of the middle rows differ from the fill.
    std::set<std::uint32_t> colours;
    // Counts the different colours in the middle third. Fill and side borders bring only a few, so
    // more than three means that letters were drawn there.
    for (int y = h / 3; y < 2 * h / 3; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color4B c = px(a, x, y);
            colours.insert((c.r << 16) | (c.g << 8) | c.b);
        }
    }
    EXPECT_GT(colours.size(), 3u);
}

// A missing picture gets its size and its log line at load, but its pixels only when a frame first
// needs them. Creating, placing and adding a sprite must therefore not trigger the work.
TEST_F(TextureTest, PlaceholderPixelsAreMadeWhenFirstDrawn) {
    writeText("placeholder-sizes.txt", "lazy.png 40 30\n");
    Texture2D* tex = TextureCache::instance().addImage("lazy.png");
    ASSERT_NE(tex, nullptr);
    EXPECT_TRUE(tex->pixelsDeferred());
    EXPECT_EQ(tex->getPixelsWide(), 40);
    EXPECT_EQ(tex->getPixelsHigh(), 30);
    EXPECT_EQ(countLogs("\"lazy.png\" missing"), 1);  // logged at load, not when drawn
    Sprite* s = Sprite::createWithTexture(tex);
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 500);            // the picture's top row at y 529 (y up)
    EXPECT_TRUE(tex->pixelsDeferred());  // a node in a tree needs only the size
    Node* root = Node::create();
    root->addChild(s);
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(root, fb);
    EXPECT_FALSE(tex->pixelsDeferred());
    // The same pixels as the generated picture: the fill in the middle, the border above it.
    Image* img = Placeholders::instance().generate("lazy.png");
    auto px = [&](int x, int y) {
        const std::uint8_t* p = img->getData() + (static_cast<std::size_t>(y) * 40 + x) * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    // Rows of the picture run down while y in the frame runs up: the sprite covers y 500 to 529,
    // so picture row 4 is at 525 and row 0, the border, at 529.
    EXPECT_EQ(at(fb, 100 + 20, 529 - 4), px(20, 4));
    EXPECT_EQ(at(fb, 100 + 20, 529), px(20, 0));
}

// An upload before the first drawing settles the pixels: the texture is no longer deferred, so
// drawing must show the upload and not generate the placeholder over it.
TEST_F(TextureTest, AnUploadIntoADeferredPlaceholderReplacesItsPixels) {
    Texture2D* tex = TextureCache::instance().addImage("blank.png");
    ASSERT_NE(tex, nullptr);
    ASSERT_TRUE(tex->pixelsDeferred());
    const int w = tex->getPixelsWide(), h = tex->getPixelsHigh();
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4, 0);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        px[i + 2] = 180;  // blue
        px[i + 3] = 255;
    }
    gl::glBindTexture(gl::GL_TEXTURE_2D, tex->getName());
    gl::glTexImage2D(gl::GL_TEXTURE_2D, 0, gl::GL_RGBA, w, h, 0, gl::GL_RGBA, gl::GL_UNSIGNED_BYTE,
                     px.data());
    gl::glBindTexture(gl::GL_TEXTURE_2D, 0);
    EXPECT_FALSE(tex->pixelsDeferred());
    Sprite* s = Sprite::createWithTexture(tex);
    s->setAnchorPoint({0, 0});
    // Anchored at its lower left corner and placed at the origin, the sprite puts one of its own
    // corners exactly on the sampled pixel 0,0.
    s->setPosition(0, 0);
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(s, fb);
    // The corner, transparent in a placeholder, shows the upload.
    EXPECT_EQ(at(fb, 0, 0), (Color4B{0, 0, 180, 255}));
}

// Placeholders dropped from the cache are kept aside and handed out again by name, up to a limit
// in bytes. At four bytes a pixel, one of 1024 x 768 is 3145728 bytes and forty are about 126
// million.
TEST_F(TextureTest, PurgedPlaceholdersAreKeptWithinABudget) {
    std::string table;
    for (int i = 0; i < 40; ++i) table += "big" + std::to_string(i) + ".png 1024 768\n";
    writeText("placeholder-sizes/big.txt", table);
    Placeholders::instance().reload();
    TextureCache& cache = TextureCache::instance();

    // Holding the first texture keeps its address from being reused, so the comparison near the
    // end can tell a new object from the old one.
    RefPtr<Texture2D> first = cache.addImage("big0.png");
    cache.removeAllTextures();
    // Placeholders kept aside are not part of the cache's count.
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.addImage("big0.png"), first.get());  // not generated again

    // Forty full-screen pictures outgrow the budget: the least recently used go first.
    RefPtr<Texture2D> last;
    // Loading the other 39 leaves big0.png the one longest unused, and so the first to be let go.
    for (int i = 1; i < 40; ++i) last = cache.addImage("big" + std::to_string(i) + ".png");
    EXPECT_LE(cache.keptPlaceholderBytes(), TextureCache::kPlaceholderBudgetBytes);
    cache.removeAllTextures();
    EXPECT_EQ(cache.addImage("big39.png"), last.get());
    // big0.png has fallen out of the kept ones, so a new placeholder is made even though the old
    // object is still alive in first.
    Texture2D* again = cache.addImage("big0.png");
    EXPECT_NE(again, first.get());
    EXPECT_TRUE(again->isPlaceholder());
}

TEST_F(TextureTest, RealFileReplacesThePlaceholder) {
    EXPECT_TRUE(Sprite::create("door.png")->getTexture()->isPlaceholder());
    // The placeholder is cached under the picture's name, so it has to be removed before the file
    // written next can be noticed.
    TextureCache::instance().removeAllTextures();
    writePng("door.png", 7, 9, {9, 9, 9, 255});
    Sprite* s = Sprite::create("door.png");
    EXPECT_FALSE(s->getTexture()->isPlaceholder());
    EXPECT_EQ(s->getContentSize(), Size(7, 9));
    // A damaged file also falls back to a placeholder.
    TextureCache::instance().removeAllTextures();
    writeText("door.png", "not a png");
    EXPECT_TRUE(Sprite::create("door.png")->getTexture()->isPlaceholder());
}

// Follows a sheet from its plist and picture to drawn pixels, then the fallbacks: a name in no
// sheet, a missing or malformed plist, and the removal of frames that nobody holds.
TEST_F(TextureTest, SpriteSheetFramesAndFallbacks) {
    // A 20 x 10 sheet: left half red, right half green; one frame each.
    std::vector<std::uint8_t> px(20 * 10 * 4);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            std::uint8_t* p = &px[(y * 20 + x) * 4];
            p[0] = x < 10 ? 255 : 0;
            p[1] = x < 10 ? 0 : 255;
            p[3] = 255;
        }
    auto* img = Image::create();
    ASSERT_TRUE(img->initWithRawData(px.data(), px.size(), 20, 10));
    writeFile("sheet.png", img->encodePNG());
    // The green frame is 10 wide but its source size is 14, as if two transparent columns had been
    // trimmed from each side. The sprite must take the 14 and draw the 10 in the middle.
    writeText("sheet.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
 <key>frames</key><dict>
  <key>red.png</key><dict><key>frame</key><string>{{0,0},{10,10}}</string>
   <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
   <key>sourceSize</key><string>{10,10}</string></dict>
  <key>green.png</key><dict><key>frame</key><string>{{10,0},{10,10}}</string>
   <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
   <key>sourceSize</key><string>{14,10}</string></dict>
 </dict>
 <key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)");
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    Sprite* green = Sprite::create("green.png");       // a frame wins over a file lookup
    EXPECT_EQ(green->getContentSize(), Size(14, 10));  // the untrimmed size
    EXPECT_FALSE(green->getTexture()->isPlaceholder());
    green->setPosition(100, 100);
    Node* root = Node::create();
    root->addChild(green);
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(root, fb);
    EXPECT_EQ(at(fb, 100, 100).g, 255);
    EXPECT_EQ(at(fb, 100, 100).r, 0);
    // The content covers x 93 to 107 and the frame 95 to 105, so 94 is inside the sprite but
    // outside its pixels and shows the frame buffer's opaque background.
    EXPECT_EQ(at(fb, 94, 100).a, 255);  // the frame is centred in its 14-wide content
    EXPECT_EQ(at(fb, 94, 100).g, 0);

    // Not in any sheet: the picture file (here a placeholder).
    SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName("loose.png");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->getTexture()->isPlaceholder());

    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("nothing.plist"));
    // The frames key has no value and the plist is never closed, so loading must report failure.
    writeText("bad.plist", "<plist><dict><key>frames</key></dict>");
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("bad.plist"));
    RefPtr<SpriteFrame> held = SpriteFrameCache::instance().findSpriteFrame("green.png");
    // The sprite and the frames fetched above still sit in the pool. Once drained, green.png is
    // held by the RefPtr and red.png by the cache alone, so only red.png counts as unused.
    AutoreleasePool::instance().drain();
    SpriteFrameCache::instance().removeUnusedSpriteFrames();
    EXPECT_NE(SpriteFrameCache::instance().findSpriteFrame("green.png"), nullptr);  // held
    EXPECT_EQ(SpriteFrameCache::instance().findSpriteFrame("red.png"), nullptr);
}

// A format number outside 0 to 3 does not reject the sheet: it is logged, and the frames are read
// by the rules of format 2, which all these sheets follow.
TEST_F(TextureTest, ASheetFormatOutsideItsRangeIsReadAsTwoWithALogLine) {
    writePng("fsheet.png", 10, 10, {9, 9, 9, 255});
    // The %d is filled in for each case, so every sheet brings a frame name of its own and a
    // lookup cannot be answered by a frame from an earlier case.
    const char* frame = R"(<key>frames</key><dict>
  <key>f%d.png</key><dict><key>frame</key><string>{{0,0},{10,10}}</string>
   <key>offset</key><string>{0,0}</string><key>rotated</key><false/>
   <key>sourceSize</key><string>{10,10}</string></dict></dict>)";
    struct Case {
        const char* format;
        bool logged;
    };
    // Beside a plain negative number, the values include some that do not fit a 32-bit integer
    // (1e300, and 1099511627776, which is 2 to the 40th) and one that is not a number, so the
    // range must be checked before any conversion.
    const Case cases[] = {{"<integer>2</integer>", false},
                          {"<real>1e300</real>", true},
                          {"<integer>-1</integer>", true},
                          {"<real>nan</real>", true},
                          {"<integer>1099511627776</integer>", true}};
    int n = 0;
    for (const Case& c : cases) {
        ++n;
        char frames[512];
        std::snprintf(frames, sizeof frames, frame, n);
        const std::string name = "fsheet" + std::to_string(n) + ".plist";
        writeText(name, std::string("<plist version=\"1.0\"><dict>") + frames +
                            "<key>metadata</key><dict><key>format</key>" + c.format +
                            "<key>textureFileName</key><string>fsheet.png</string></dict>"
                            "</dict></plist>");
        // Messages from earlier cases stay in the log, so each case looks only at what it adds.
        const int before = countLogs("is not 0 to 3: read as 2");
        EXPECT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(name)) << c.format;
        EXPECT_EQ(countLogs("is not 0 to 3: read as 2") - before, c.logged ? 1 : 0) << c.format;
        SpriteFrame* f =
            SpriteFrameCache::instance().findSpriteFrame("f" + std::to_string(n) + ".png");
        ASSERT_NE(f, nullptr) << c.format;
        EXPECT_EQ(f->getOriginalSize(), Size(10, 10)) << c.format;
    }
}

}  // namespace
}  // namespace veltest
