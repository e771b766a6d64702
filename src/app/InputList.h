#pragma once

#include <QString>
#include <QStringList>

#include <variant>

namespace calvenne::app {

// Why a list of inputs could not be read.
struct InputListError {
    QString reason;
};

// The inputs a list names (`--files-from`): one a line, or each ended by a
// NUL byte when `nullSeparated`, as `find -print0` writes them, so that any
// name, line breaks included, can be listed. "-" reads standard input. Empty
// entries are left out; names come as frontend::decodeFileName gives them, as the
// command line's own do.
std::variant<QStringList, InputListError> readInputList(const QString &file, bool nullSeparated);

} // namespace calvenne::app
