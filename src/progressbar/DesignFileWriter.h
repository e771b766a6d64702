#pragma once

#include "DesignPropertyStore.h"

#include <QByteArray>

namespace calvenne::progressbar {

// Writes a saved design in the JSON form that DesignFileParser reads.
class DesignFileWriter {
public:
    static QByteArray toJson(const DesignPropertyStore &store);
};

} // namespace calvenne::progressbar
