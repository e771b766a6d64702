#pragma once

#include "MessageBox.h"

class QWidget;

namespace calvenne::window {

// The message box of the window: modal over `parent`, "Calvenne" when no
// title is given.
class WidgetMessageBox final : public automation::MessageBox {
public:
    explicit WidgetMessageBox(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParent(QWidget *parent) { m_parent = parent; }
    void Show(const QString &text, const QString &title, automation::MessageIcon icon,
              automation::MessageButtons buttons) override;

private:
    QWidget *m_parent;
};

} // namespace calvenne::window
