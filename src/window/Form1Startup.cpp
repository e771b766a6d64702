#include "Form1.h"

#include "ConversionRequest.h"
#include "FixedTexts.h"
#include "FormPlatform.h"
#include "Hideshow.h"
#include "PictureLabel.h"
#include "ProgressBar.h"
#include "RunSetup.h"
#include "SmoothEdge.h"
#include "StartupTheme.h"
#include "Twips.h"
#include "WindowAssets.h"
#include "WindowStatusSink.h"
#include "WordColour.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <stdexcept>

namespace calvenne::window {

bool Form1::Form_Load()
{
    try {
        // The word processor must start, or no document target could work.
        m_state.WordApp = m_engines.CreateWordApp();
        m_state.WordApp->SetVisible(false);
        m_state.WordApp->Quit();
        loadAfterProbe();
    } catch (const std::exception &) {
        showStartupFailure();
        return false;
    }
    return true;
}

void Form1::loadAfterProbe()
{
    // The edition label and the footer text, the file system and the
    // line-break pattern: the same as the command line's runs.
    m_setup->prepare(m_state, m_engines, m_messages, *m_status);

    ProgressBar1->setTheme(startupTheme(*QRandomGenerator::global()));

    // Under a compositor the outline is drawn antialiased in an ARGB window;
    // elsewhere the colour key's 1-bit shape is all there is. Qt picks the
    // window's visual when it creates it, at the first show.
    if (m_platform.composites()) {
        setAttribute(Qt::WA_TranslucentBackground);
        Image1->setPixmap(QPixmap::fromImage(withSmoothEdge(WindowAssets::background().toImage())));
    }

    resize(pixels(6285), pixels(4905));
    setWindowTitle(QStringLiteral("Calvenne ") + m_state.EditionLabel);
    Image1->move(pixels(-420), pixels(-270));

    Label7->hide();
    Label7->setAutoFillBackground(false);

    hideshow(*this, 0);
    m_fade.startIn();
    Timer1->start();

    m_state.GradientColor1 = toWordColor(Label3->palette().color(QPalette::Window));
    m_state.GradientColor2 = toWordColor(Label2->palette().color(QPalette::Window));
    m_state.TitleColor = toWordColor(Label1->palette().color(QPalette::Window));
    m_state.Headings =
        Option2->isChecked() ? state::HeadingColouring::Gradient : state::HeadingColouring::Single;

    Text1->clear();

    Combo1->clear();
    int position = 0;
    for (const state::TargetType &type : state::kTargetTypes)
        Combo1->insertItem(position++, QString::fromLatin1(type.keyword));
    Combo1->setCurrentIndex(0);

    m_windowOpacity = 255;
    setWindowFlag(Qt::WindowStaysOnTopHint);

    m_startupSound = WindowAssets::startupSound();
    if (m_startupSound.isEmpty())
        throw std::runtime_error("the start-up sound cannot be read");
    m_platform.playSound(m_startupSound);
}

void Form1::showStartupFailure()
{
    // The edition label is set after the probe, so a failed probe shows the
    // message without it.
    m_messages.Show(state::FixedTexts::officeFailureText(m_state.EditionLabel),
                    state::FixedTexts::officeFailureTitle(), automation::MessageIcon::Information,
                    automation::MessageButtons::OkCancel);
}

} // namespace calvenne::window
