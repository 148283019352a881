/*
 * Runs each modal dialog in a nested Qt event loop, unless another runner has been set. Run
 * records its loop beside the dialog, and Ended finds it there and quits it.
 */
#include "platform/dialogs/ModalRunner.h"

#include "platform/dialogs/CDialog.h"
#include "platform/window/ModalLoops.h"

#include <QEventLoop>

#include <utility>
#include <vector>

namespace
{
class RQtModalRunner : public RModalRunner
{
public:
    void Run(CDialog& dialog) override
    {
        QEventLoop loop;
        const RModalLoopScope scope([&dialog] { dialog.EndDialog(IDCANCEL); });
        m_loops.emplace_back(&dialog, &loop);
        // A dialog can end before its loop starts. Ended would then have found nothing to quit,
        // and exec would wait for an end that has already happened.
        if (!dialog.IsModalEnded() && IsWindow(dialog.GetSafeHwnd()))
            loop.exec();
        std::erase_if(m_loops, [&](const auto& entry) { return entry.second == &loop; });
    }

    void Ended(CDialog& dialog) override
    {
        for (const auto& [running, loop] : m_loops)
            if (running == &dialog)
                loop->quit();
    }

private:
    std::vector<std::pair<CDialog*, QEventLoop*>> m_loops;
};

RQtModalRunner& QtRunner()
{
    static RQtModalRunner* runner = new RQtModalRunner;
    return *runner;
}

RModalRunner* gRunner = nullptr;
} // namespace

RModalRunner* SetModalRunner(RModalRunner* runner)
{
    return std::exchange(gRunner, runner);
}

RModalRunner& CurrentModalRunner()
{
    return gRunner ? *gRunner : QtRunner();
}
