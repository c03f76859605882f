#include "platform/ui/waitsteps.h"

#include "platform/ui/waitbox.h"

#include <QCoreApplication>

namespace platform::ui {

WaitSteps::WaitSteps(const QString &title, const QString &text)
    : m_title(title)
    , m_text(text)
{
    m_running.start();
}

WaitSteps::~WaitSteps() = default;

namespace {

// Steps closer together than this pass the events on only once, so that many small steps cost next to nothing.
const int EventsIntervalMs = 20;

} // namespace

bool WaitSteps::next()
{
    if (m_stopped)
        return false;
    if (m_sinceEvents.isValid() && m_sinceEvents.elapsed() < EventsIntervalMs)
        return true;
    m_sinceEvents.start();
    if (!m_box && m_running.elapsed() >= WaitBox::ShowDelayMs) {
        m_box = std::make_unique<WaitBox>(m_title, m_text);
        m_box->setWindowModality(Qt::ApplicationModal);
        QObject::connect(m_box.get(), &QDialog::rejected, [this] { m_stopped = true; });
        m_blocker.allow(m_box.get());
        m_box->show();
    }
    QCoreApplication::processEvents();
    return !m_stopped;
}

} // namespace platform::ui
