#pragma once
// Display timers (a clock, an animation) that work only while what they
// refresh can be seen.
#include <QList>

#include <functional>

class QTimer;
class QWidget;

// From now on each timeout of `minuterie` calls `tic` while one of `temoins`
// can be seen on the screen. A timeout that finds none of them showing (their
// window hidden or minimised, the program minimised or off the screen, other
// windows over them) stops the timer instead; the next paint of one of them
// (uncovered or shown again), or their window's return to the screen, starts
// the timer anew with a tick at once.
void rythmerSelonVisibilite(QTimer* minuterie, const QList<QWidget*>& temoins, std::function<void()> tic);

// True when some part of the widget is on the screen: shown, in a window that
// is not minimised, and not wholly covered by the opaque widgets above it.
bool peutEtreVu(const QWidget& widget);
