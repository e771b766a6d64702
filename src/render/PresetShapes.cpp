#include "PresetShapes.h"

#include "AutomationError.h"
#include "PartXmlReader.h"
#include "ShapeDefinitionParser.h"

#include <QFile>

#include <mutex>
#include <optional>
#include <unordered_map>

namespace calvenne::render {

namespace {

// One preset: where its element lies in the file, and its definition once
// a slide has asked for it.
struct Preset {
    qsizetype begin = 0;
    qsizetype end = 0;
    std::once_flag parsed;
    std::optional<deck::ShapeDefinition> definition;
};

// The built-in file, with its presets found by name. Reading every
// definition took longer than drawing a small deck, so the file is only
// scanned for where each preset's element begins and ends, and a preset is
// read the first time it is asked for. The map's nodes stay put, so the
// definitions handed out stay valid.
struct Catalogue {
    QByteArray xml;
    std::unordered_map<QString, Preset> byName;
};

// The position just past the '>' that ends the tag opening at `at`; quoted
// attribute values may hold '>'. -1 if the tag does not end.
qsizetype endOfTag(const QByteArray &xml, qsizetype at)
{
    char quote = 0;
    for (qsizetype i = at + 1; i < xml.size(); ++i) {
        const char c = xml.at(i);
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return -1;
}

// Indexes the children of the document element by a scan of the tags. The
// file is ours and well-formed; declarations and comments are stepped over.
void indexPresets(Catalogue &catalogue)
{
    const QByteArray &xml = catalogue.xml;
    int depth = 0;
    Preset *open = nullptr;
    for (qsizetype at = xml.indexOf('<'); at >= 0; at = xml.indexOf('<', at)) {
        if (QByteArrayView(xml).sliced(at).startsWith("<!--")) {
            const qsizetype end = xml.indexOf("-->", at);
            if (end < 0)
                return;
            at = end + 3;
            continue;
        }
        const qsizetype end = endOfTag(xml, at);
        if (end < 0)
            return;
        const bool declaration = xml.at(at + 1) == '?' || xml.at(at + 1) == '!';
        const bool closing = xml.at(at + 1) == '/';
        const bool empty = xml.at(end - 2) == '/';
        if (declaration) {
            // nothing to index
        } else if (closing) {
            if (--depth == 1 && open)
                open->end = end;
        } else {
            if (depth == 1) {
                qsizetype nameEnd = at + 1;
                while (nameEnd < end && !QChar::isSpace(xml.at(nameEnd)) && xml.at(nameEnd) != '/'
                       && xml.at(nameEnd) != '>')
                    ++nameEnd;
                const QString name = QString::fromLatin1(xml.mid(at + 1, nameEnd - at - 1));
                open = &catalogue.byName.try_emplace(name).first->second;
                open->begin = at;
                if (empty)
                    open->end = end;
            }
            if (!empty)
                ++depth;
        }
        at = end;
    }
}

// Not changed after it is made, but for each preset's definition, filled in
// once under its own flag.
Catalogue &catalogue()
{
    static Catalogue presets = [] {
        Catalogue made;
        QFile file(QStringLiteral(":/calvenne/presets/presetShapeDefinitions.xml"));
        // Only a broken build lacks it; the tests would say so.
        if (file.open(QIODevice::ReadOnly)) {
            made.xml = file.readAll();
            indexPresets(made);
        }
        return made;
    }();
    return presets;
}

} // namespace

const deck::ShapeDefinition *PresetShapes::find(const QString &name)
{
    Catalogue &presets = catalogue();
    const auto found = presets.byName.find(name);
    if (found == presets.byName.end())
        return nullptr;
    Preset *preset = &found->second;
    std::call_once(preset->parsed, [&] {
        const QByteArray element = presets.xml.mid(preset->begin, preset->end - preset->begin);
        try {
            drawingml::PartXmlReader reader(element, QStringLiteral("presetShapeDefinitions.xml"));
            reader.readRootElement();
            preset->definition = readShapeDefinition(reader);
        } catch (const automation::AutomationError &) {
            // Left without a definition, as an unknown preset is.
        }
    });
    return preset->definition ? &*preset->definition : nullptr;
}

QStringList PresetShapes::names()
{
    QStringList names;
    for (const auto &[name, preset] : catalogue().byName)
        names.append(name);
    return names;
}

} // namespace calvenne::render
