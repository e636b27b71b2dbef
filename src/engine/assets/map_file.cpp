/*
 * Turns a Tiled map into a list of plain objects, and those into clips. `readMapFile` gets the
 * text within the size limit, `parseMapFile` walks the object layers, and `readObject` checks each
 * object's numbers. Nothing is looked up in the symbol library until `place`, so an unknown symbol
 * is found only then. Whatever is wrong is reported through `MapFile::error`, which adds the file
 * name.
 */
#include "engine/assets/map_file.h"

#include <charconv>
#include <cstring>
#include <pugixml.hpp>

#include "engine/assets/library.h"
#include "engine/assets/regular_file.h"

namespace morvane {
namespace {

// The physics works in single precision, and cannot make a box of less than a pixel.
constexpr double FARTHEST = 100000;  // px
constexpr double SMALLEST = 1;       // px

// Missing nodes are harmless in pugixml: without the property this gives an empty attribute, which
// reads as false or as empty text.
pugi::xml_attribute propertyOf(pugi::xml_node node, const char* name) {
    return node.child("properties")
        .find_child_by_attribute("property", "name", name)
        .attribute("value");
}

// The id and symbol are filled in first, because the errors for bad numbers name the object by
// them.
MapObject readObject(const MapFile& map, pugi::xml_node node) {
    const pugi::xml_node layer = node.parent();
    MapObject object{.id = node.attribute("id").as_int(),
                     .layer = layer.attribute("name").value(),
                     .symbol = node.attribute("type").as_string(node.attribute("class").value()),
                     .name = node.attribute("name").value(),
                     .visible = node.attribute("visible").as_bool(true),
                     .mirrored = propertyOf(node, "mirrored").as_bool()};
    // An absent attribute counts as 0, but one that is there must be a number to its last
    // character: "12px" and "" are refused. `from_chars` also accepts "inf" and "nan", hence the
    // check for finite values.
    const auto number = [&](pugi::xml_node owner, const char* name) {
        const char* text = owner.attribute(name).as_string("0");
        const char* end = text + std::strlen(text);
        double value = 0;
        const auto [stop, problem] = std::from_chars(text, end, value);
        if (problem != std::errc{} || stop != end || !std::isfinite(value)) {
            throw map.error(object, std::string("its ") + name + " is not a finite number");
        }
        if (std::abs(value) > FARTHEST) {
            throw map.error(object, std::string("its ") + name + " is out of range");
        }
        return value;
    };
    // Tiled stores positions relative to the layer: x 100 in a layer offset by 16 is 116 on the
    // map.
    object.position = {number(node, "x") + number(layer, "offsetx"),
                       number(node, "y") + number(layer, "offsety")};
    // Brings the angle between -180 and 180: 270 becomes -90, and 720 becomes 0.
    object.rotation = std::remainder(number(node, "rotation"), 360);
    const Vec2 size{number(node, "width"), number(node, "height")};
    // A point leaves `size` unset, and `place` then keeps the symbol's own size. Any other object
    // needs both sides, since an absent one reads as 0 and is refused.
    if (!node.child("point")) {
        if (size.x < SMALLEST || size.y < SMALLEST) {
            throw map.error(object, "it is less than a pixel wide or high");
        }
        object.size = size;
    }
    return object;
}

}  // namespace

// Only builds the error; the caller throws it.
AssetError MapFile::error(const std::string& reason) const {
    return AssetError(fileName + ": " + reason);
}

AssetError MapFile::error(const MapObject& object, const std::string& reason) const {
    return error("object " + std::to_string(object.id) + " (" + object.symbol + "): " + reason);
}

ClipPtr MapFile::place(const MapObject& object) const {
    const Symbol* symbol = library::findSymbol(object.symbol);
    if (!symbol) {
        throw error(object, "unknown symbol");
    }
    ClipPtr clip = Clip::instantiate(*symbol);
    clip->name = object.name;
    clip->visible = object.visible;
    clip->scaleX = object.mirrored ? -1 : 1;
    // Tiled places and turns a sized object by its top left corner, a clip by its own origin. With
    // the origin in the middle of a 32 x 16 clip the way from corner to origin is (16, 8); turned
    // by 90 degrees it is (-8, 16). The bounds are taken after sizing and before the rotation is
    // set, as the turn is applied separately below.
    Vec2 fromCorner;
    if (object.size) {
        clip->setWidth(object.size->x);
        clip->setHeight(object.size->y);
        fromCorner = -clip->bounds().topLeft();
    }
    clip->rotation = object.rotation;
    clip->setPosition(object.position + Matrix::turning(object.rotation).apply(fromCorner));
    return clip;
}

MapFile parseMapFile(std::string_view xml, std::string fileName) {
    MapFile map{.fileName = std::move(fileName)};
    pugi::xml_document document;
    // pugixml parses a copy of the buffer, and the objects copy their strings, so the map needs
    // neither `xml` nor `document` afterwards.
    if (const auto result = document.load_buffer(xml.data(), xml.size()); !result) {
        throw map.error("not well-formed at byte " + std::to_string(result.offset) + ": " +
                        result.description());
    }
    const pugi::xml_node root = document.child("map");
    if (!root) {
        throw map.error("not a Tiled map");
    }
    // The loop below sees only layers directly under the map; those inside a group would be left
    // out without a word.
    if (root.child("group")) {
        throw map.error("group layers are not supported");
    }
    map.theme = propertyOf(root, "theme").value();
    for (const pugi::xml_node layer : root.children("objectgroup")) {
        for (const pugi::xml_node node : layer.children("object")) {
            map.objects.push_back(readObject(map, node));
        }
    }
    return map;
}

MapFile readMapFile(const std::filesystem::path& file) {
    const FileContents contents = readRegularFile(file, LARGEST_MAP_FILE);
    if (contents.outcome != FileContents::Outcome::Read) {
        throw AssetError(file.string() + ": cannot be read: " + contents.problem);
    }
    return parseMapFile(contents.text, file.string());
}

}  // namespace morvane
