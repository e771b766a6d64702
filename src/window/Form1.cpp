/*
 * Creates the main window's controls at their designed positions and wires their signals to the
 * handlers. The constructor creates the controls first, then the status sink that writes into
 * Label7 and ProgressBar1, and only then connects signals, because every connection needs the
 * control pointers filled in. The option buttons write the heading colouring straight into
 * m_state. Timer2 paces the progress bar from construction on, while Timer1 drives the fade and is
 * started elsewhere.
 */
#include "Form1.h"

#include "DesignFileParser.h"
#include "HeadingChoice.h"
#include "PictureLabel.h"
#include "ProgressBar.h"
#include "RunSetup.h"
#include "Twips.h"
#include "WindowAssets.h"
#include "WindowStatusSink.h"
#include "WordColour.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace calvenne::window {

namespace {

// The buttons' face colour, RGB(128,128,255).
constexpr QRgb kButtonFace = 0xFF8080FF;

// Converts the design coordinates with pixelRect and returns the control, so a control can be
// created and placed in one expression.
template <typename Control>
Control *place(Control *control, int left, int top, int width, int height)
{
    control->setGeometry(pixelRect(left, top, width, height));
    return control;
}

// Takes the colour from one of the widget's own palette roles, so the label text follows the
// desktop's colour scheme instead of a fixed RGB value.
void setTextColour(QWidget &widget, QPalette::ColorRole systemColour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, palette.color(systemColour));
    widget.setPalette(palette);
}

// Sets both Window and Button so that labels and buttons alike pick up the colour.
// autoFillBackground is needed because a plain QWidget or QLabel does not paint its Window colour
// otherwise.
void setBackground(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Button, colour);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

QPushButton *button(const QString &text, QWidget *parent)
{
    auto *control = new QPushButton(text, parent);
    // The normal face matches kButtonFace. Pressed and checked buttons get a darker shade of the
    // same blue.
    control->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(128,128,255); "
                                          "border: 1px solid rgb(64,64,160); }"
                                          "QPushButton:pressed, QPushButton:checked "
                                          "{ background-color: rgb(96,96,224); }"));
    // Enter presses the button that has the focus, as on the original form.
    control->setAutoDefault(true);
    return control;
}

// A graphical option button: a button that stays pressed while chosen, on
// one of the desktop's system colours.
QPushButton *optionButton(const QString &text, const char *systemColour, QWidget *parent)
{
    auto *control = new QPushButton(text, parent);
    control->setCheckable(true);
    // %1 becomes a palette role name, so "window" gives palette(window) and each option button's
    // face follows the desktop palette.
    control->setStyleSheet(
        QStringLiteral("QPushButton { background-color: palette(%1); color: palette(text); "
                       "border: 1px solid palette(mid); }"
                       "QPushButton:checked { border: 2px inset palette(dark); }")
            .arg(QLatin1String(systemColour)));
    return control;
}

PictureLabel *swatch(automation::WordColor colour, QWidget *parent)
{
    auto *control = new PictureLabel(QStringLiteral(" "), parent);
    // The colour arrives as a WordColor and is converted by toQColor. The pointing-hand cursor
    // marks the swatch as clickable.
    setBackground(*control, toQColor(colour));
    control->setCursor(Qt::PointingHandCursor);
    return control;
}

} // namespace

Form1::Form1(automation::Engines &engines, automation::MessageBox &messages, FormPlatform &platform,
             QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool), m_engines(engines), m_messages(messages),
      m_platform(platform), m_setup(std::make_unique<frontend::RunSetup>())
{
    createControls();
    // The sink holds references to Label7 and ProgressBar1, so it can only be made after
    // createControls.
    m_status = std::make_unique<WindowStatusSink>(*Label7, *ProgressBar1);
    connectControls();
}

Form1::~Form1() = default;

void Form1::createControls()
{
    setObjectName(QStringLiteral("Form1"));
    // The designed client area; the start-up trims it.
    resize(pixels(6405), pixels(4935));
    setWindowIcon(WindowAssets::applicationIcon());

    // Created first, so that it lies beneath every other control.
    Image1 = place(new PictureLabel(this), 6105, 4770, 7200, 5760);
    Image1->setPixmap(WindowAssets::background());

    Image4 = place(new PictureLabel(this), 360, 360, 225, 225);
    Image4->setPixmap(WindowAssets::greenBall());
    Image4->setToolTip(QStringLiteral("关于"));
    Image3 = place(new PictureLabel(this), 600, 360, 225, 225);
    Image3->setPixmap(WindowAssets::redBall());
    Image3->setToolTip(QStringLiteral("关闭程序"));

    ProgressBar1 = place(new progressbar::ProgressBar(this), 1155, 330, 2445, 270);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // When the design file parses, the bar takes its stored properties. Otherwise it falls back to
    // the control's initial defaults.
    if (const auto design = progressbar::DesignFileParser::parseFile(
            progressbar::DesignFileParser::kMainWindowDesign))
        ProgressBar1->UserControl_ReadProperties(*design);
    else
        ProgressBar1->UserControl_InitProperties();

    Label4 = place(new QLabel(QStringLiteral("1 添加文件或文件夹："), this), 600, 1080, 2055, 255);
    setTextColour(*Label4, QPalette::HighlightedText);
    Command5 = place(button(QStringLiteral("文件夹"), this), 4515, 945, 975, 375);
    // The folder button is the form's default button.
    Command5->setDefault(true);
    Command2 = place(button(QStringLiteral("文件"), this), 3480, 960, 975, 345);
    Text1 = place(new QLineEdit(this), 600, 1560, 4935, 315);

    Label5 =
        place(new QLabel(QStringLiteral("2.选择要转换的文件类型："), this), 570, 2265, 2175, 255);
    setTextColour(*Label5, QPalette::HighlightedText);
    Combo1 = place(new QComboBox(this), 2835, 2235, 2655, 300);
    Combo1->setEditable(false);

    Label6 =
        place(new QLabel(QStringLiteral("3.选择转换后标题的颜色："), this), 585, 2880, 2535, 255);
    setTextColour(*Label6, QPalette::Highlight);
    // One initial choice decides both which option starts checked and the three swatch colours, so
    // the window opens showing the same settings.
    const frontend::HeadingChoice initial = frontend::HeadingChoice::initial();
    Option1 = place(optionButton(QStringLiteral("标题单色"), "window", this), 600, 3210, 1095, 255);
    // The caption-text colour of the original desktop: white on the usual schemes.
    Option2 = place(optionButton(QStringLiteral("渐变色"), "highlighted-text", this), 600, 3615,
                    1095, 255);
    m_options = new QButtonGroup(this);
    // Exclusive: checking one option unchecks the other, so exactly one colouring is chosen once
    // either is checked.
    m_options->setExclusive(true);
    m_options->addButton(Option1);
    m_options->addButton(Option2);
    Option1->setChecked(initial.headings == state::HeadingColouring::Single);
    Option2->setChecked(initial.headings == state::HeadingColouring::Gradient);
    Label1 = place(swatch(initial.title, this), 1830, 3210, 750, 270);
    Label3 = place(swatch(initial.gradientFrom, this), 1830, 3630, 375, 210);
    Label2 = place(swatch(initial.gradientTo, this), 2205, 3630, 375, 210);

    Command1 = place(button(QStringLiteral("查看结果"), this), 3120, 3480, 1215, 375);
    Command3 = place(button(QStringLiteral("转换"), this), 4320, 3480, 1200, 375);
    Command3->setIcon(WindowAssets::applicationIcon());

    Label7 = place(new QLabel(this), 600, 4200, 4995, 465);
    setTextColour(*Label7, QPalette::Highlight);
    setBackground(*Label7, palette().color(QPalette::Highlight));
    Label7->setWordWrap(true);
    RunCount = place(new QLabel(this), 4320, 3900, 1275, 270);
    RunCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(*RunCount, QPalette::HighlightedText);
    // Stays hidden until a run has counts to show.
    RunCount->hide();

    Timer1 = new QTimer(this);
    // 10 ms per fade step. At 3 per step, a fade-in from 0 takes 85 ticks.
    Timer1->setInterval(10);
    Timer2 = new QTimer(this);
    // Timer2 ticks every millisecond with a precise timer, runs for the window's whole life, and
    // moves the bar toward m_state.ProgressTarget.
    Timer2->setInterval(1);
    Timer2->setTimerType(Qt::PreciseTimer);
    Timer2->start();
}

void Form1::connectControls()
{
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(Image4, &PictureLabel::clicked, this, &Form1::Image4_Click);
    // The red ball calls close(), which goes through closeEvent, so it starts the fade-out (and
    // stops a run) instead of closing at once.
    connect(Image3, &PictureLabel::clicked, this, &Form1::close);
    connect(Image1, &PictureLabel::pressed, this, &Form1::Image1_MouseDown);
    connect(Image1, &PictureLabel::moved, this, &Form1::Image1_MouseMove);
    connect(Image1, &PictureLabel::released, this, &Form1::Image1_MouseUp);
    // Each lambda captures its own label, so Swatch_Click learns which swatch was clicked.
    for (PictureLabel *label : {Label1, Label2, Label3})
        connect(label, &PictureLabel::clicked, this, [this, label] { Swatch_Click(*label); });
    // buttonToggled fires for both the button being unchecked and the one being checked. Reading
    // Option2 each time means the last signal leaves Headings matching the final state.
    connect(m_options, &QButtonGroup::buttonToggled, this, [this] {
        m_state.Headings = Option2->isChecked() ? state::HeadingColouring::Gradient
                                                : state::HeadingColouring::Single;
    });
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
}

} // namespace calvenne::window
