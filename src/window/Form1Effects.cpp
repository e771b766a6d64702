#include "Form1.h"

#include "Hideshow.h"
#include "ProgressBar.h"
#include "ProgressPacing.h"
#include "WordColour.h"

#include <QCloseEvent>
#include <QPainter>
#include <QTimer>

namespace calvenne::window {

void Form1::Timer1_Timer()
{
    const FadeState::Step step = m_fade.step();
    switch (step.action) {
    case FadeState::Step::Action::ShowAndStop:
        Timer1->stop();
        hideshow(*this, step.level);
        break;
    case FadeState::Step::Action::Show: hideshow(*this, step.level); break;
    case FadeState::Step::Action::Unload:
        Timer1->stop();
        // A stopped run ends its workers first (Command3_Click closes then).
        if (!m_converting)
            close();
        break;
    }
}

void Form1::closeEvent(QCloseEvent *event)
{
    if (m_fade.requestClose()) {
        event->accept();
        emit unloaded();
        return;
    }
    event->ignore();
    // The red ball during a run stops it: the workers end and what they had
    // not finished is dropped; the fade-out goes on as when idle.
    if (m_converting)
        frontend::stopSupervisedRun();
    Timer1->start();
}

void Form1::paintEvent(QPaintEvent *)
{
    // The background is the colour key: where the picture is transparent the
    // window has a hole (see hideshow). A translucent window has none.
    if (!testAttribute(Qt::WA_TranslucentBackground))
        QPainter(this).fillRect(rect(), QColor::fromRgb(kColourKey));
}

void Form1::Timer2_Timer()
{
    if (const auto next = pacedValue(ProgressBar1->Value(), m_state.ProgressTarget))
        ProgressBar1->setValue(*next);
}

void Form1::Image1_MouseDown(QPoint position)
{
    m_drag.press(position);
}

void Form1::Image1_MouseMove(QPoint position)
{
    if (const auto to = m_drag.move(position, pos()))
        move(*to);
}

void Form1::Image1_MouseUp()
{
    m_drag.release();
}

} // namespace calvenne::window
