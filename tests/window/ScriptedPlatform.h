#pragma once

#include "FormPlatform.h"

#include <QList>
#include <QStringList>

#include <deque>

namespace calvenne::window::testing {

// Answers the window's dialogs from lists a test fills in (an empty list
// answers Cancel) and records what the window asked for.
class ScriptedPlatform final : public FormPlatform {
public:
    std::deque<std::optional<QString>> files, folders, texts;
    std::deque<std::optional<automation::WordColor>> colours;

    bool fileManager = true; // whether openFolder finds one
    bool compositor = false; // whether the desktop composites
    QStringList folderTitles;
    QStringList openedFolders;
    std::vector<automation::WordColor> colourStarts;
    QList<QByteArray> sounds;

    std::optional<QString> chooseFile() override { return next(files); }
    std::optional<QString> chooseFolder(const QString &title) override
    {
        folderTitles << title;
        return next(folders);
    }
    std::optional<automation::WordColor> chooseColour(automation::WordColor current) override
    {
        colourStarts.push_back(current);
        return next(colours);
    }
    std::optional<QString> askText(const QString &, const QString &) override
    {
        return next(texts);
    }
    bool openFolder(const QString &path) override
    {
        openedFolders << path;
        return fileManager;
    }
    void playSound(const QByteArray &wave) override { sounds << wave; }
    bool composites() override { return compositor; }

private:
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>> &answers)
    {
        if (answers.empty())
            return std::nullopt;
        // Moved out through a swap: copying the optional straight out of the
        // deque makes GCC 12 warn of a maybe-uninitialised QString.
        std::optional<T> answer;
        answer.swap(answers.front());
        answers.pop_front();
        return answer;
    }
};

} // namespace calvenne::window::testing
