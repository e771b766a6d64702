#include "Form1.h"

#include "AboutAnswer.h"
#include "FormPlatform.h"
#include "Hideshow.h"
#include "PictureLabel.h"
#include "WordColour.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace calvenne::window {

void Form1::Command2_Click()
{
    // A cancelled dialog reports the file chosen last time, or nothing.
    if (const auto chosen = m_platform.chooseFile())
        m_lastFileName = *chosen;
    Text1->setText(m_lastFileName);
}

void Form1::Command5_Click()
{
    if (const auto folder = m_platform.chooseFolder(QStringLiteral("1.选择ppt文件所在的目录:")))
        Text1->setText(*folder);
}

void Form1::Command1_Click()
{
    if (m_state.FileSystem && m_state.FileSystem->FolderExists(m_state.InputFolder))
        m_platform.openFolder(m_state.InputFolder);
}

void Form1::Image4_Click()
{
    const QString prompt = QStringLiteral("Calvenne ") + m_state.EditionLabel
                           + QStringLiteral("\n把演示文稿批量转换为图片、文本和各种文档。\n\n"
                                            "请输入窗口的不透明度（0 到 255，255 为完全不透明）：");
    const auto answer = m_platform.askText(QStringLiteral("关于 Calvenne"), prompt);
    if (const auto opacity = opacityFromAnswer(answer.value_or(QString())))
        m_windowOpacity = *opacity;
    applyOpacity(m_windowOpacity);
}

void Form1::applyOpacity(int alpha)
{
    try {
        hideshow(*this, alpha);
    } catch (const std::exception &) {
        // The about box passes over its failures; the window stays as it was.
    }
}

void Form1::Swatch_Click(QLabel &swatch)
{
    // One picker for all three swatches; it keeps its colour between uses,
    // so a cancelled picker gives the colour picked last.
    if (const auto picked = m_platform.chooseColour(m_pickerColour))
        m_pickerColour = *picked;
    if (m_pickerColour == 0)
        return; // black cannot be chosen
    WordColor &field = &swatch == Label1   ? m_state.TitleColor
                       : &swatch == Label3 ? m_state.GradientColor1
                                           : m_state.GradientColor2;
    field = m_pickerColour;
    QPalette palette = swatch.palette();
    palette.setColor(QPalette::Window, toQColor(m_pickerColour));
    swatch.setPalette(palette);
    // A swatch of the colour key is a hole in the window.
    applyColourKey(*this);
}

void Form1::keyPressEvent(QKeyEvent *event)
{
    // Command5 is the default button: Enter on the window opens the folder
    // browser unless a button with the focus took it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Command5->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace calvenne::window
