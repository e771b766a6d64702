/*
 * Builds, word for word, the user-facing texts: the edition label, the footer written into output,
 * and the titles, messages and status lines the window shows. Each function only concatenates
 * literals with its arguments and keeps no state, so the functions can be called in any order. The
 * footer and the office-failure message take the edition label as an argument instead of calling
 * editionLabel() themselves.
 */
#include "FixedTexts.h"

#ifndef CALVENNE_CONTACT_EMAIL
// The contact address is a build-time setting. Defining CALVENNE_CONTACT_EMAIL when compiling
// replaces this default, and both the footer and the slide-number error embed it.
#define CALVENNE_CONTACT_EMAIL "support@calvenne.example"
#endif

namespace calvenne::state::FixedTexts {

QString editionLabel()
{
    return QStringLiteral("内部定制维护版");
}

QString footerText(const QString &editionLabel)
{
    // The label is spliced between fixed pieces with no spacing added after it, so any spacing it
    // needs must be in the label itself.
    return QStringLiteral("您好，以上的内容是由 Calvenne ") + editionLabel
           + QStringLiteral("自动生成的,您可以完全免费的使用.")
           + QStringLiteral("您的建议是对我们最大的鼓励,您若有任何批评或良好的建议,请您通过")
           + QStringLiteral("以下方式联系我们：email:") + QStringLiteral(CALVENNE_CONTACT_EMAIL)
           + QStringLiteral(
               ".我们会以最快的速度回复您的反馈,谢谢您。!-来自于Orvenholt;另外,由于MicroSoft "
               "Windows Office 系列不断的更新和接口转变,我们的软件将停止进行开发和维护,"
               "如果您需要特别版,可以联系我们");
}

QString noInputText()
{
    return QStringLiteral("您还没有添加输入文件，请单击 “文件夹” 或“文件”来添加转换文件！");
}

QString noInputTitle()
{
    return QStringLiteral("Calvenne：无输入文件");
}

QString invalidInputText()
{
    return QStringLiteral(
        "您输入的文件或文件夹填写不符合程序要求，请单击 “文件夹” 或“文件”来添加转换文件！");
}

QString invalidInputTitle()
{
    return QStringLiteral("Calvenne：文件填写非法");
}

QString officeFailureText(const QString &editionLabel)
{
    // "\r\n" puts the advice on a second line. The label appears twice: after the name on the
    // first line and again at the very end.
    return QStringLiteral("Calvenne ") + editionLabel + QStringLiteral("\r\n")
           + QStringLiteral("注意：您正在使用的计算机未完全安装 Microsoft "
                            "Office,或使用了非合法授权的办公软件，或已遭到计算机病毒破坏，")
           + QStringLiteral("您需要重新安装 Microsoft Office，再重新运行 Calvenne") + editionLabel;
}

QString officeFailureTitle()
{
    return QStringLiteral("Calvenne: Microsoft Office安装错误");
}

QString presentationFailureText(const QString &path, const QString &reason)
{
    // The reason goes on its own line under the path, with the same "\r\n" line end as the
    // office-failure message.
    return QStringLiteral("转换失败：") + path + QStringLiteral("\r\n") + reason;
}

QString zeropadFailureText(int errorNumber, const QString &description)
{
    // The error number is written in decimal, and the description follows it in parentheses.
    return QStringLiteral("Error ") + QString::number(errorNumber) + QStringLiteral(" (")
           + description + QStringLiteral(") 对自然数的转换过程中发生错误,请联系微软合作伙伴 ")
           + QStringLiteral(CALVENNE_CONTACT_EMAIL);
}

QString convertingStatus(const QString &path)
{
    return QStringLiteral("正在转换") + path;
}

QString completedStatus(const QString &path)
{
    return QStringLiteral("恭喜您!") + path + QStringLiteral("转换完成.");
}

} // namespace calvenne::state::FixedTexts
