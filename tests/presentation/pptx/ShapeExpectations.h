#pragma once

#include "DeckModel.h"
#include "ObjectModelText.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace calvenne::test {

struct ExpectedShape {
    deck::ShapeModel::Kind kind;
    std::optional<QString> text; // nullopt: the shape has no text frame
};

// Compares a slide's shapes, in order, with what the test expects of them.
inline void expectShapes(const std::vector<deck::ShapeModel> &shapes,
                         const std::vector<ExpectedShape> &expected)
{
    ASSERT_EQ(shapes.size(), expected.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "shape " << i + 1);
        EXPECT_EQ(shapes[i].kind, expected[i].kind);
        EXPECT_EQ(objectModelText(shapes[i], 1), expected[i].text);
    }
}

} // namespace calvenne::test
