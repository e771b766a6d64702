/*
 * Reads a DrawingML custom-geometry element into a deck::ShapeDefinition: adjust values, guide
 * formulas, the text rectangle and the drawing paths, all kept as unevaluated attribute text. One
 * DefinitionParser is used per definition, and its counters run across the whole definition, so
 * the limits on formulas, paths and path steps bound the total rather than each list. Any overrun
 * throws through the reader's fail. Every child the reader yields is consumed, either by a nested
 * reader or by skipElement, as PartXmlReader requires.
 */
#include "ShapeDefinitionParser.h"

#include "DeckBuilder.h"
#include "PartXmlReader.h"

namespace calvenne::drawingml {

namespace {

using Command = deck::DefinitionPathCommand;

class DefinitionParser {
public:
    explicit DefinitionParser(PartXmlReader &reader) : m_reader(reader) {}

    deck::ShapeDefinition read();

private:
    void readGuides(std::vector<deck::GeometryGuide> &guides);
    void readPaths();
    deck::DefinitionPath readPath();
    void readCommand(deck::DefinitionPath &path, Command::Kind kind, std::size_t points);
    void readPoints(Command &command, std::size_t points);
    void count(qsizetype &counter, qsizetype bound, const char *what);

    PartXmlReader &m_reader;
    deck::ShapeDefinition m_definition;
    // Guides from both avLst and gdLst add to this one count.
    qsizetype m_guides = 0;
    qsizetype m_paths = 0;
    // Shared by every path of the definition.
    qsizetype m_commands = 0;
};

// A length of the path's own coordinate space; anything else leaves the
// path in the shape's space.
double pathLength(const QString &text)
{
    // "21600" gives 21600.0; "0", "-5", "abc" or a missing attribute give 0.
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value > 0 ? double(value) : 0;
}

deck::DefinitionPath::FillMode fillModeOf(const QString &text)
{
    using Mode = deck::DefinitionPath::FillMode;
    if (text == u"none")
        return Mode::None;
    if (text == u"lighten")
        return Mode::Lighten;
    if (text == u"lightenLess")
        return Mode::LightenLess;
    if (text == u"darken")
        return Mode::Darken;
    if (text == u"darkenLess")
        return Mode::DarkenLess;
    // A missing or unknown value fills normally.
    return Mode::Normal;
}

deck::ShapeDefinition DefinitionParser::read()
{
    while (m_reader.readNextChild()) {
        if (m_reader.isDrawingMl(u"avLst")) {
            readGuides(m_definition.adjustValues);
        } else if (m_reader.isDrawingMl(u"gdLst")) {
            readGuides(m_definition.guides);
        } else if (m_reader.isDrawingMl(u"rect")) {
            // The four edges stay formula names or numbers as written; an absent one is an empty
            // string.
            m_definition.textRect =
                std::array<QString, 4>{m_reader.attribute(u"l"), m_reader.attribute(u"t"),
                                       m_reader.attribute(u"r"), m_reader.attribute(u"b")};
            m_reader.skipElement();
        } else if (m_reader.isDrawingMl(u"pathLst")) {
            readPaths();
        } else {
            m_reader.skipElement();
        }
    }
    // m_definition is moved out, so read is meant to be called once per parser.
    return std::move(m_definition);
}

void DefinitionParser::count(qsizetype &counter, qsizetype bound, const char *what)
{
    // Counted before the item is stored, so with bound 3 the third item is kept and the fourth
    // fails.
    if (++counter > bound)
        m_reader.fail(QStringLiteral("draws a shape with more than %1 %2")
                          .arg(bound)
                          .arg(QLatin1StringView(what)));
}

void DefinitionParser::readGuides(std::vector<deck::GeometryGuide> &guides)
{
    while (m_reader.readNextChild()) {
        if (m_reader.isDrawingMl(u"gd")) {
            count(m_guides, deck::DeckLimits::kMaxOutlineGuides, "formulas");
            guides.push_back({m_reader.attribute(u"name"), m_reader.attribute(u"fmla")});
        }
        // Every child, gd or not, is consumed here so the next readNextChild sees a sibling.
        m_reader.skipElement();
    }
}

void DefinitionParser::readPaths()
{
    while (m_reader.readNextChild()) {
        if (m_reader.isDrawingMl(u"path")) {
            count(m_paths, deck::DeckLimits::kMaxOutlinePaths, "paths");
            m_definition.paths.push_back(readPath());
        } else {
            m_reader.skipElement();
        }
    }
}

deck::DefinitionPath DefinitionParser::readPath()
{
    deck::DefinitionPath path;
    path.width = pathLength(m_reader.attribute(u"w"));
    path.height = pathLength(m_reader.attribute(u"h"));
    path.fill = fillModeOf(m_reader.attribute(u"fill"));
    const QString stroke = m_reader.attribute(u"stroke");
    // Stroking is on unless the attribute says "0" or "false"; a missing attribute means stroked.
    path.stroke = stroke != u"0" && stroke != u"false";
    while (m_reader.readNextChild()) {
        if (m_reader.isDrawingMl(u"moveTo")) {
            readCommand(path, Command::Kind::MoveTo, 1);
        } else if (m_reader.isDrawingMl(u"lnTo")) {
            readCommand(path, Command::Kind::LineTo, 1);
        } else if (m_reader.isDrawingMl(u"quadBezTo")) {
            readCommand(path, Command::Kind::QuadBezierTo, 2);
        } else if (m_reader.isDrawingMl(u"cubicBezTo")) {
            readCommand(path, Command::Kind::CubicBezierTo, 3);
        } else if (m_reader.isDrawingMl(u"arcTo")) {
            // Arguments in the order radius width, radius height, start angle, swing angle; any
            // children of arcTo are skipped.
            Command arc{Command::Kind::ArcTo,
                        {m_reader.attribute(u"wR"), m_reader.attribute(u"hR"),
                         m_reader.attribute(u"stAng"), m_reader.attribute(u"swAng")}};
            count(m_commands, deck::DeckLimits::kMaxOutlineCommands, "path steps");
            path.commands.push_back(std::move(arc));
            m_reader.skipElement();
        } else if (m_reader.isDrawingMl(u"close")) {
            count(m_commands, deck::DeckLimits::kMaxOutlineCommands, "path steps");
            path.commands.push_back({Command::Kind::Close, {}});
            m_reader.skipElement();
        } else {
            m_reader.skipElement();
        }
    }
    return path;
}

void DefinitionParser::readCommand(deck::DefinitionPath &path, Command::Kind kind,
                                   std::size_t points)
{
    count(m_commands, deck::DeckLimits::kMaxOutlineCommands, "path steps");
    Command command{kind, {}};
    readPoints(command, points);
    path.commands.push_back(std::move(command));
}

// Takes the first `points` points; a step missing some keeps fewer, which
// the drawing reads as 0.
void DefinitionParser::readPoints(Command &command, std::size_t points)
{
    while (m_reader.readNextChild()) {
        // Two strings per point, up to the step's count: a cubicBezTo with four pt children keeps
        // the first three, six strings in all; a missing x or y is kept as an empty string.
        if (m_reader.isDrawingMl(u"pt") && command.args.size() < 2 * points) {
            command.args.push_back(m_reader.attribute(u"x"));
            command.args.push_back(m_reader.attribute(u"y"));
        }
        m_reader.skipElement();
    }
}

} // namespace

// The reader must stand on the geometry element's start tag; read walks its children and stops
// once that element has ended.
deck::ShapeDefinition readShapeDefinition(PartXmlReader &reader)
{
    return DefinitionParser(reader).read();
}

} // namespace calvenne::drawingml
