#pragma once

#include <QString>

namespace calvenne::conversion {

// Told the outcome of every presentation of a run: the command line prints
// one line per presentation from it.
class PresentationObserver {
public:
    virtual ~PresentationObserver() = default;
    virtual void converted(const QString &path, const QString &outputFolder) = 0;
    virtual void failed(const QString &path, const QString &reason) = 0;
};

} // namespace calvenne::conversion
