#include <SDL_image.h>
#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/display/bitmap.h"
#include "headless/headless_services.h"
#include "host/curl_http.h"
#include "host/sdl_handle.h"
#include "host/sdl_image_decoder.h"
#include "host/system_services.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"

namespace morvane {
namespace {

using namespace std::string_literals;
using Body = std::optional<std::string>;

TEST(CurlHttp, DeliversOnlyGoodAnswersFromWebAddresses) {
    constexpr std::size_t LIMIT = 100'000;
    const ScratchFolder folder;
    const std::string localFile = "file://" + folder.write("secret", "secret").string();
    LoopbackServer server;
    // The s suffix keeps all three bytes; a plain literal would end at the embedded null and no
    // longer show that bodies are carried by length.
    server.serve("/good", {.body = "a\0b"s});
    server.serve("/moved", {.status = 302, .body = "ignored", .location = "/good"});
    server.serve("/circle", {.status = 302, .location = "/circle"});
    server.serve("/to-file", {.status = 302, .location = localFile});
    server.serve("/broken", {.status = 500, .body = "sorry"});
    server.serve("/full", {.body = std::string(LIMIT, 'x')});
    server.serve("/over", {.body = std::string(LIMIT + 1, 'x')});

    // An empty optional is the expected answer for a failure. The limit is inclusive: 100,000
    // bytes are delivered, 100,001 are refused. The local file is asked for both directly and
    // through a redirect, as the scheme has to be checked on each hop.
    const std::pair<std::string, Body> cases[] = {
        {server.url("/good?1"), "a\0b"s},
        {server.url("/moved"), "a\0b"s},
        {server.url("/full"), std::string(LIMIT, 'x')},
        {server.url("/over"), {}},
        {server.url("/circle"), {}},
        {server.url("/to-file"), {}},
        {server.url("/broken"), {}},
        {server.url("/good").substr("http://"s.size()), {}},
        {localFile, {}},
        {"", {}},
    };
    CurlHttp http;
    for (const auto& [url, expected] : cases) {
        SCOPED_TRACE(url);
        std::vector<Body> answers;
        const Subscription request =
            http.get(url, LIMIT, [&](Body body) { answers.push_back(body); });
        // get() must not call back before it returns; the answer comes from a later poll().
        EXPECT_TRUE(answers.empty());
        while (http.isBusy()) {
            http.poll();
        }
        // Exactly one answer is required, so a failure must be reported too, and only once.
        EXPECT_THAT(answers, testing::ElementsAre(expected));
    }
}

TEST(CurlHttp, ASilentServerHoldsUpNothingAndADroppedRequestIsNeverAnswered) {
    LoopbackServer server;
    server.serve("/silent", {.silent = true});
    server.serve("/good", {.body = "good"});
    const auto never = [](Body) { ADD_FAILURE(); };

    CurlHttp http;
    const Subscription waiting = http.get(server.url("/silent"), 10, never);
    // Cancelled before the first poll(), so its callback must stay silent even though the server
    // would answer.
    http.get(server.url("/good"), 10, never).cancel();
    // The second request is made, and the first dropped, from inside the first one's answer.
    Body second;
    // Declared outside the callback so that the callback can replace it. The assignment drops the
    // first request while its own answer is still running, which the client has to survive.
    Subscription request;
    request = http.get(server.url("/good"), 10, [&](Body) {
        request = http.get(server.url("/good"), 10, [&](Body body) { second = body; });
    });
    while (!second) {
        http.poll();
    }
    // The silent request is still pending, which shows that the other answers did not wait for it.
    EXPECT_TRUE(http.isBusy());
}

TEST(CurlHttp, SaysAFailedDownloadOnOneLineAsTheProgramThatRuns) {
    LoopbackServer server;
    server.serve("/broken", {.status = 500, .body = "sorry"});
    CurlHttp http;
    testing::internal::CaptureStderr();
    const Subscription request = http.get(server.url("/broken"), 10, [](Body) {});
    while (http.isBusy()) {
        http.poll();
    }
    // The prefix is the running executable's short name, a glibc global, so the expectation holds
    // whatever the test binary is called.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              program_invocation_short_name + ": a download failed: status 500\n"s);
}

// The scheme matches in either case, but an address with no host, a newline or an embedded null is
// dropped. Shell characters such as $(c) pass through unchanged.
TEST(Browser, OpensOnlyWebAddresses) {
    RecordingBrowser browser;
    for (const std::string& url :
         {"https://example.com/a?b=$(c)"s, "HTTP://example.com"s, ""s, "http://"s, "--help"s,
          "file:///etc/passwd"s, "javascript:http://a"s, "http://a\nb"s, "http://a\0b"s}) {
        browser.open(url);
    }
    EXPECT_THAT(browser.opened,
                testing::ElementsAre("https://example.com/a?b=$(c)", "HTTP://example.com"));
}

TEST(SystemBrowser, HandsTheOpenerTheLinkAsOneArgumentWithNoShell) {
    const ScratchFolder folder;
    // The script writes its argument count and arguments to a temporary file, then renames it, so
    // the wait below never sees a half-written result. $0 places the files beside the script.
    const std::filesystem::path opener = folder.write(
        "xdg-open",
        "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH");
    // Putting the folder first makes this script win over an installed xdg-open; keeping the old
    // PATH lets the script still find mv.
    setenv("PATH", (folder.path.string() + ":" + path).c_str(), 1);

    const std::string injected = (folder.path / "injected").string();
    const std::string link = "https://example.com/a b?c=$(touch " + injected + ")&d=`touch " +
                             injected + "`;touch " + injected;
    SystemBrowser browser;
    browser.open(link);
    // The opener runs in a process of its own, and is given ten seconds at most.
    for (int wait = 0; wait < 1000 && !std::filesystem::exists(opener.string() + ".args"); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    setenv("PATH", path.c_str(), 1);

    // A leading 1 means the link arrived whole; splitting at its space would give a higher count.
    EXPECT_EQ(folder.read("xdg-open.args"), "1\n" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists(injected));
}

TEST(SdlImageDecoder, DecodesPicturesUpToTheLimitAndNothingElse) {
    const ScratchFolder folder;
    const SdlHandle<SDL_Surface, SDL_FreeSurface> red(
        SDL_CreateRGBSurfaceWithFormat(0, 3, 8, 24, SDL_PIXELFORMAT_RGB24));
    SDL_FillRect(red.get(), nullptr, SDL_MapRGB(red->format, 255, 0, 0));
    IMG_SavePNG(red.get(), (folder.path / "png").c_str());
    IMG_SaveJPG(red.get(), (folder.path / "jpeg").c_str(), 100);
    // One red pixel, after an extension block.
    const std::string gif =
        "GIF89a\1\0\1\0\x80\0\0\xFF\0\0\0\0\0!\xF9\4\0\0\0\0\0,\0\0\0\0\1\0\1\0\0\2\2D\1\0;"s;

    SdlImageDecoder decoder;
    const std::pair<std::string, int> pictures[] = {
        {folder.read("png"), 8}, {folder.read("jpeg"), 8}, {gif, 1}};
    for (const auto& [bytes, height] : pictures) {
        SCOPED_TRACE(bytes.substr(0, 4));
        const auto picture = decoder.decode(bytes, height);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->height(), height);
        // The mask drops the low four bits of each colour channel, as JPEG is lossy: 0xFFFE0000
        // still compares equal to 0xFFF00000.
        EXPECT_EQ(picture->pixel(0, height - 1) & 0xFFF0F0F0, 0xFFF00000);
        // One less than the height must fail: 8 rows against a limit of 7, or 1 against 0.
        EXPECT_FALSE(decoder.decode(bytes, height - 1));
        EXPECT_FALSE(decoder.decode(bytes.substr(0, 30), height));
    }
    EXPECT_FALSE(decoder.decode("<html>no picture</html>", 8));
    EXPECT_FALSE(decoder.decode("", 8));
}

}  // namespace
}  // namespace morvane
