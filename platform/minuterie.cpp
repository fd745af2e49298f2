#include "platform/minuterie.h"

#include <QEvent>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace {

class RythmeVisible : public QObject
{
public:
    RythmeVisible(QTimer* minuterie, const QList<QWidget*>& temoins, std::function<void()> tic)
        : QObject(minuterie), minuterie_(minuterie), tic_(std::move(tic))
    {
        for (QWidget* temoin : temoins) {
            temoins_.append(temoin);
            temoin->installEventFilter(this);
        }
        connect(minuterie, &QTimer::timeout, this, &RythmeVisible::timeout);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        // Painted again (uncovered or shown), or its window back from the
        // taskbar, which not every system repaints. The tick comes right after
        // the event, which it may change.
        const QEvent::Type type = evenement->type();
        if (enPause_ && (type == QEvent::Paint || (type == QEvent::WindowStateChange && fenetres_.contains(objet)))) {
            enPause_ = false;
            for (const QPointer<QWidget>& fenetre : std::as_const(fenetres_))
                if (fenetre)
                    fenetre->removeEventFilter(this);
            fenetres_.clear();
            minuterie_->start();
            QTimer::singleShot(0, this, [this] { tic_(); });
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    void timeout()
    {
        for (const QPointer<QWidget>& temoin : std::as_const(temoins_))
            if (temoin && peutEtreVu(*temoin)) {
                tic_();
                return;
            }
        minuterie_->stop();
        enPause_ = true;
        for (const QPointer<QWidget>& temoin : std::as_const(temoins_))
            if (temoin && !fenetres_.contains(temoin->window())) {
                fenetres_.append(temoin->window());
                temoin->window()->installEventFilter(this);
            }
    }

    QTimer* minuterie_;
    QList<QPointer<QWidget>> temoins_;
    // The windows of the witnesses, watched while the timer waits.
    QList<QPointer<QWidget>> fenetres_;
    std::function<void()> tic_;
    bool enPause_ = false;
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
