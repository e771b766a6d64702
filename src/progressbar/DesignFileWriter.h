#pragma once

#include "DesignPropertyStore.h"

#include <QByteArray>

// Writes a saved design in the JSON form that DesignFileParser reads.
class DesignFileWriter {
public:
    static QByteArray toJson(const DesignPropertyStore &store);
};
