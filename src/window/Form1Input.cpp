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

namespace {

// The least opacity the about box takes: about a tenth.
constexpr int kLeastVisibleOpacity = 26;

} // namespace

void Form1::Command2_Click()
{
    // A cancelled dialog leaves what the input line holds, typed or chosen.
    if (const auto chosen = m_platform.chooseFile())
        Text1->setText(*chosen);
}

void Form1::Command5_Click()
{
    if (const auto folder = m_platform.chooseFolder(QStringLiteral("1.选择ppt文件所在的目录:")))
        Text1->setText(*folder);
}

void Form1::Command1_Click()
{
    if (m_state.FileSystem && m_state.FileSystem->FolderExists(m_state.InputFolder)
        && !m_platform.openFolder(m_state.InputFolder))
        m_messages.Show(
            QStringLiteral("没有文件管理器可以打开结果所在的文件夹：\n") + m_state.InputFolder,
            QString(), automation::MessageIcon::Information, automation::MessageButtons::Ok);
}

void Form1::Image4_Click()
{
    const QString prompt = QStringLiteral("Calvenne ") + m_state.EditionLabel
                           + QStringLiteral("\n把演示文稿批量转换为图片、文本和各种文档。\n\n"
                                            "请输入窗口的不透明度（0 到 255，255 为完全不透明）：");
    const auto answer = m_platform.askText(QStringLiteral("关于 Calvenne"), prompt);
    const auto opacity = answer ? opacityFromAnswer(*answer) : std::nullopt;
    if (opacity && *opacity >= kLeastVisibleOpacity) {
        m_windowOpacity = *opacity;
    } else if (answer) {
        // Below the least, the window could be neither seen nor reached,
        // and it stays on top of everything.
        m_messages.Show(
            QStringLiteral("请输入 %1 到 255 之间的数：不透明度低于 %1 时，窗口几乎看不见，"
                           "也无法再点到。")
                .arg(kLeastVisibleOpacity),
            QStringLiteral("关于 Calvenne"), automation::MessageIcon::Information,
            automation::MessageButtons::Ok);
    }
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
    // The picker opens at the swatch's colour; a cancel changes nothing, and
    // black is a colour like any other.
    const auto picked =
        m_platform.chooseColour(toWordColor(swatch.palette().color(QPalette::Window)));
    if (!picked)
        return;
    automation::WordColor &field = &swatch == Label1   ? m_state.TitleColor
                                   : &swatch == Label3 ? m_state.GradientColor1
                                                       : m_state.GradientColor2;
    field = *picked;
    QPalette palette = swatch.palette();
    palette.setColor(QPalette::Window, toQColor(*picked));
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
