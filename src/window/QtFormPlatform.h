#pragma once

#include "FormPlatform.h"
#include "SoundPlayer.h"

class QWidget;

namespace calvenne::window {

// The desktop's own dialogs, file manager and audio output.
class QtFormPlatform final : public FormPlatform {
public:
    // Dialogs open over `window`, which stays on top of everything else.
    void setWindow(QWidget *window) { m_window = window; }

    std::optional<QString> chooseFile() override;
    std::optional<QString> chooseFolder(const QString &title) override;
    std::optional<automation::WordColor> chooseColour(automation::WordColor current) override;
    std::optional<QString> askText(const QString &title, const QString &prompt) override;
    bool openFolder(const QString &path) override;
    void playSound(const QByteArray &wave) override;
    bool composites() override;

private:
    QWidget *m_window = nullptr;
    SoundPlayer m_player;
};

} // namespace calvenne::window
