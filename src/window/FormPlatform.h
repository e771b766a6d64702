#pragma once

#include "WordProcessor.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace calvenne::window {

// What the window asks of the desktop: dialogs, the file manager and the
// sound. The window's behaviour around each answer is its own; tests give
// scripted answers.
class FormPlatform {
public:
    virtual ~FormPlatform() = default;
    // The open-file dialog, offering presentations first. Empty when cancelled.
    virtual std::optional<QString> chooseFile() = 0;
    // The folder browser with the given title. Empty when cancelled.
    virtual std::optional<QString> chooseFolder(const QString &title) = 0;
    // The colour picker, starting at `current`. Empty when cancelled.
    virtual std::optional<automation::WordColor> chooseColour(automation::WordColor current) = 0;
    // A modal input box. Empty when cancelled.
    virtual std::optional<QString> askText(const QString &title, const QString &prompt) = 0;
    // Shows a folder in the desktop's file manager; false when none answers.
    virtual bool openFolder(const QString &path) = 0;
    // Starts playing a WAVE file and returns at once; plays nothing when the
    // machine has no audio output.
    virtual void playSound(const QByteArray &wave) = 0;
    // Whether a compositing manager draws the desktop, so that a window's
    // partly transparent pixels blend with what lies beneath.
    virtual bool composites() = 0;
};

} // namespace calvenne::window
