// What the game costs while it plays the recorded runs. README.md has the targets and figures.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <pugixml.hpp>

#include "engine/assets/library.h"
#include "game/levels/level.h"
#include "headless/run_report.h"

namespace morvane {
namespace {

template <class Work>
double millisecondsFor(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

/// A line of /proc/self/status.
double megabytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    double kilobytes = 0;
    for (std::string word; status >> word && word != field;) {
    }
    status >> kilobytes;
    return kilobytes / 1024;
}

int levelOf(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}

void eachLevel(benchmark::internal::Benchmark* benchmark) {
    for (const int level : allLevels()) {
        benchmark->Arg(level);
    }
    benchmark->Iterations(1)->Unit(benchmark::kMillisecond);
}

/// Twice through all levels. It comes first, so that the peak is its own.
void memory(benchmark::State& state) {
    Driver driver({.draw = true});
    for (auto _ : state) {
        for (const char* round : {"after_first_MB", "after_second_MB"}) {
            for (const int level : allLevels()) {
                driver.startLevel(level);
                playRun(driver, recordingOf(level));
            }
            state.counters[round] = megabytes("VmRSS:");
        }
    }
    state.counters["peak_MB"] = megabytes("VmHWM:");
}
BENCHMARK(memory)->Iterations(1)->Unit(benchmark::kSecond);

void updateAndDraw(benchmark::State& state, int width, int height) {
    Driver driver({.width = width, .height = height, .level = levelOf(state), .draw = true});
    const std::vector<Keys> recording = recordingOf(levelOf(state));
    std::vector<double> times;
    for (auto _ : state) {
        for (const Keys keys : recording) {
            times.push_back(millisecondsFor([&] { driver.frames(1, keys); }));
        }
    }
    std::ranges::sort(times);
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p99_ms"] = times[times.size() * 99 / 100];
}
BENCHMARK_CAPTURE(updateAndDraw, 1280x720, 1280, 720)->Apply(eachLevel);
BENCHMARK_CAPTURE(updateAndDraw, 2560x1440, 2560, 1440)->Apply(eachLevel);

void updateOnly(benchmark::State& state) {
    Driver driver({.level = levelOf(state)});
    const std::vector<Keys> recording = recordingOf(levelOf(state));
    for (auto _ : state) {
        playRun(driver, recording);
    }
    state.counters["frames"] = {static_cast<double>(driver.frameCount()),
                                benchmark::Counter::kIsRate};
}
BENCHMARK(updateOnly)->Apply(eachLevel);

/// From the screen before to the level's first picture.
void enterLevel(benchmark::State& state) {
    Driver driver({.level = 1, .draw = true});
    for (auto _ : state) {
        driver.startLevel(levelOf(state));
        driver.frames(1);
    }
}
BENCHMARK(enterLevel)->Apply(eachLevel);

/// A new process, up to its first picture. The window's own start is not in it.
void firstFrame(benchmark::State& state) {
    const auto drive = assetFolder().parent_path().parent_path() / "bin" / "morvane2-drive";
    const std::string command = "echo 1 | '" + drive.string() + "' --draw -";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("morvane2-drive failed");
        }
    }
}
BENCHMARK(firstFrame)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

/// Writes the map side by side that many times, without what there can be only one of.
void repeatMap(const std::filesystem::path& from, int copies, const std::filesystem::path& to) {
    pugi::xml_document document;
    document.load_file(from.c_str());
    const pugi::xml_node map = document.child("map");
    const double width =
        map.attribute("width").as_double() * map.attribute("tilewidth").as_double();
    for (const pugi::xpath_node& found : map.select_nodes("objectgroup/object")) {
        const pugi::xml_node object = found.node();
        const std::string_view symbol = object.attribute("type").value();
        const bool isSingle = symbol == "HeroTile" || symbol == "FirstCheckpointTile" ||
                              symbol.starts_with("Platform");
        for (int copy = 1; copy < copies && !isSingle; ++copy) {
            object.parent().append_copy(object).attribute("x") =
                object.attribute("x").as_double() + copy * width;
        }
    }
    document.save_file(to.c_str());
}

/// Only the drawing, of the same screens, in a map that is 1 or 10 times as wide.
void drawWideMap(benchmark::State& state) {
    constexpr int LEVEL = 19;
    const auto file = std::filesystem::temp_directory_path() /
                      ("morvane2-wide-" + std::to_string(getpid()) + ".tmx");
    repeatMap(assetFolder() / "maps" / "Stage19.tmx", static_cast<int>(state.range(0)), file);
    Driver driver({.level = LEVEL});
    // More bodies make the same keys play out differently, so the slime is carried along its path.
    const auto path = playRun(driver, recordingOf(LEVEL)).frames;
    driver.startLevel(LEVEL, file);
    std::filesystem::remove(file);
    std::size_t frame = 0;
    for (auto _ : state) {
        driver.holdHeroAt(path.at(frame++).hero);
        driver.frames(1);
        state.SetIterationTime(millisecondsFor([&] { driver.render(); }) / 1000);
    }
}
BENCHMARK(drawWideMap)
    ->Arg(1)
    ->Arg(10)
    ->Iterations(1200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// A room to stand in, and below it `count` objects of that symbol in rows of 400: squares of
/// that size, or points.
void writeRowsMap(std::string_view symbol, int size, int count, const std::filesystem::path& to) {
    constexpr int ROW = 400;
    constexpr int PITCH = 32;  // px from one to the next
    constexpr int TOP = 600;   // px; the room's floor is at 400
    std::ofstream map(to);
    map << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map orientation=\"orthogonal\" width=\"80\" height=\"30\" tilewidth=\"16\""
        << " tileheight=\"16\">\n<properties><property name=\"theme\" value=\"works\"/>"
        << "</properties>\n<objectgroup>\n";
    int id = 0;
    const auto object = [&](std::string_view symbol, int x, int y, int width, int height) {
        map << "<object id=\"" << ++id << "\" type=\"" << symbol << "\" x=\"" << x << "\" y=\"" << y
            << '"';
        if (width == 0) {
            map << "><point/></object>\n";
        } else {
            map << " width=\"" << width << "\" height=\"" << height << "\"/>\n";
        }
    };
    object("CollisionBox", 0, 400, 1280, 80);
    object("CollisionBox", 0, -256, 16, 656);
    object("CollisionBox", 1264, -256, 16, 656);
    for (int index = 0; index < count; ++index) {
        object(symbol, index % ROW * PITCH, TOP + index / ROW * PITCH, size, size);
    }
    const int rows = (count + ROW - 1) / ROW;
    object("DownRightCorner", std::max(1280, ROW * PITCH) - 16, TOP + rows * PITCH, 16, 16);
    object("HeroTile", 88, 376, 0, 0);
    object("FirstCheckpointTile", 72, 384, 0, 0);
    map << "</objectgroup>\n</map>\n";
}

constexpr int PLAIN_LEVEL = 18;  // no rules of its own

std::filesystem::path scratchMap(std::string_view kind) {
    return std::filesystem::temp_directory_path() /
           ("morvane2-" + std::string(kind) + "-" + std::to_string(getpid()) + ".tmx");
}

/// Building a level of that many objects of one symbol, running that many frames in it, and
/// leaving it for a bare room.
void buildAndLeave(benchmark::State& state, std::string_view symbol, int size) {
    const auto count = static_cast<int>(state.range(0));
    const auto full = scratchMap("full");
    const auto room = scratchMap("room");
    writeRowsMap(symbol, size, count, full);
    writeRowsMap(symbol, size, 0, room);
    Driver driver({.level = PLAIN_LEVEL, .map = room});
    for (auto _ : state) {
        driver.startLevel(PLAIN_LEVEL, full);
        driver.frames(static_cast<int>(state.range(1)));
        driver.startLevel(PLAIN_LEVEL, room);
    }
    std::filesystem::remove(full);
    std::filesystem::remove(room);
    if (count > 0) {
        state.counters["per_object"] = benchmark::Counter(
            count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
}

void eachCount(benchmark::internal::Benchmark* benchmark) {
    // With none, the bare room's own cost.
    benchmark->ArgsProduct({{0, 1250, 10000, 80000}, {0, 1}})
        ->ArgNames({"count", "frames"})
        ->Unit(benchmark::kMillisecond);
}
BENCHMARK_CAPTURE(buildAndLeave, boxes, "CollisionBox", 16)->Apply(eachCount);
// Each has a sprite in the world layer.
BENCHMARK_CAPTURE(buildAndLeave, pickups, "Point1Tile", 0)->Apply(eachCount);

/// Building a level's map written side by side that many times, under its rules, running that
/// many frames in it, and leaving it for a bare room. Its devices look for their markers among all
/// the copies'.
void buildAndLeaveWideMap(benchmark::State& state, int level, int frames) {
    const auto copies = static_cast<int>(state.range(0));
    const auto wide = scratchMap("copies");
    const auto room = scratchMap("room");
    repeatMap(assetFolder() / "maps" / ("Stage" + std::to_string(level) + ".tmx"), copies, wide);
    writeRowsMap("CollisionBox", 0, 0, room);
    Driver driver({.level = PLAIN_LEVEL, .map = room});
    for (auto _ : state) {
        driver.startLevel(level, wide);
        driver.frames(frames);
        driver.startLevel(PLAIN_LEVEL, room);
    }
    std::filesystem::remove(wide);
    std::filesystem::remove(room);
}

void eachWidth(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("copies")->Arg(1)->Arg(4)->Arg(8)->Arg(32)->Unit(benchmark::kMillisecond);
}
// Doors and gates; lasers, rails and lightning; hanging balls on ropes.
BENCHMARK_CAPTURE(buildAndLeaveWideMap, level8, 8, 0)->Apply(eachWidth);
BENCHMARK_CAPTURE(buildAndLeaveWideMap, level10, 10, 0)->Apply(eachWidth);
BENCHMARK_CAPTURE(buildAndLeaveWideMap, level13, 13, 0)->Apply(eachWidth);
// Breakable walls, which gather their tiles in the first frame. 32 copies would be too wide.
BENCHMARK_CAPTURE(buildAndLeaveWideMap, level18_frame, 18, 1)
    ->ArgName("copies")
    ->Arg(1)
    ->Arg(3)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace morvane
