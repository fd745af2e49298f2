/*
 * Stops a display timer while none of its witness widgets can be seen and starts it again when one
 * of them is painted or its window returns. A RythmeVisible object, owned by the timer, filters
 * the events of the witnesses, of their windows and of those windows' surfaces. Each timeout
 * either calls the tick or stops the timer and marks a pause; only reprendre ends that pause.
 * Windows and surfaces are gathered at each timeout, because a witness may have neither until it
 * is first shown.
 */
#include "platform/minuterie.h"

#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace {

class RythmeVisible : public QObject
{
public:
    // The timer is the parent, so this object is deleted with it; rythmerSelonVisibilite keeps no
    // pointer.
    RythmeVisible(QTimer* minuterie, const QList<QWidget*>& temoins, std::function<void()> tic)
        : QObject(minuterie), minuterie_(minuterie), tic_(std::move(tic))
    {
        for (QWidget* temoin : temoins) {
            // QPointer turns a destroyed witness into null, which the loops skip.
            temoins_.append(temoin);
            temoin->installEventFilter(this);
        }
        connect(minuterie, &QTimer::timeout, this, &RythmeVisible::timeout);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const QEvent::Type type = evenement->type();
        if (type == QEvent::Expose && surfaces_.contains(objet)) {
            // Some systems say a minimised program only by taking its surface
            // off the screen: no window state changes.
            retiree_ = !static_cast<QWindow*>(objet)->isExposed();
            if (!retiree_)
                reprendre();
        } else if ((type == QEvent::Paint && temoins_.contains(objet))
                   || (type == QEvent::WindowStateChange && fenetres_.contains(objet))) {
            // Painted again (uncovered or shown), or back from minimised.
            reprendre();
        }
        // Events pass on unchanged: the witnesses still paint and the windows still change state.
        return QObject::eventFilter(objet, evenement);
    }

private:
    void timeout()
    {
        // Done first, so a window shown since the last timeout is watched before this timeout can
        // pause the timer.
        surveillerFenetres();
        if (!retiree_)
            for (const QPointer<QWidget>& temoin : std::as_const(temoins_))
                if (temoin && peutEtreVu(*temoin)) {
                    tic_();
                    return;
                }
        minuterie_->stop();
        enPause_ = true;
    }

    void reprendre()
    {
        // A paint while the timer runs must not restart it or add an extra tick.
        if (!enPause_)
            return;
        enPause_ = false;
        minuterie_->start();
        // Right after the event, which the tick may change.
        QTimer::singleShot(0, this, [this] { tic_(); });
    }

    // The witnesses' windows and their surfaces, known once they are shown.
    void surveillerFenetres()
    {
        for (const QPointer<QWidget>& temoin : std::as_const(temoins_)) {
            if (!temoin)
                continue;
            QWidget* fenetre = temoin->window();
            if (!fenetres_.contains(fenetre)) {
                fenetres_.append(fenetre);
                fenetre->installEventFilter(this);
            }
            QWindow* surface = fenetre->windowHandle();
            // The surface is null until the window is shown; a later timeout picks it up.
            if (surface && !surfaces_.contains(surface)) {
                surfaces_.append(surface);
                surface->installEventFilter(this);
            }
        }
    }

    QTimer* minuterie_;
    QList<QPointer<QWidget>> temoins_;
    QList<QPointer<QWidget>> fenetres_;
    QList<QPointer<QWindow>> surfaces_;
    std::function<void()> tic_;
    bool enPause_ = false;
    bool retiree_ = false;  // the surface is off the screen
};

} // namespace

void rythmerSelonVisibilite(QTimer* minuterie, const QList<QWidget*>& temoins, std::function<void()> tic)
{
    new RythmeVisible(minuterie, temoins, std::move(tic));
}

bool peutEtreVu(const QWidget& widget)
{
    if (!widget.isVisible())
        return false;
    return !widget.window()->isMinimized() && !widget.visibleRegion().isEmpty();
}
