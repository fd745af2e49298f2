#pragma once
// The widgets of one window that receive some kinds of event while it lives:
// the paints and the layouts that a change costs. Give it QEvent::LayoutRequest
// for dispositionsRefaites().
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSet>
#include <QWidget>

#include <initializer_list>

class EvenementsDeFenetre : public QObject
{
public:
    EvenementsDeFenetre(const QWidget& fenetre, std::initializer_list<QEvent::Type> types)
        : fenetre_(fenetre), types_(types)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~EvenementsDeFenetre() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The widgets of the window that received an event of that type.
    QSet<const QWidget*> recus(QEvent::Type type) const
    {
        QSet<const QWidget*> widgets;
        for (const auto& [widget, t] : recus_)
            if (t == type)
                widgets.insert(widget);
        return widgets;
    }
    // The widgets whose layout was asked to lay their children out again.
    QSet<const QWidget*> dispositionsRefaites() const
    {
        QSet<const QWidget*> widgets;
        for (const QWidget* widget : recus(QEvent::LayoutRequest))
            if (widget->layout())
                widgets.insert(widget);
        return widgets;
    }

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        const auto* widget = qobject_cast<const QWidget*>(objet);
        if (widget && types_.contains(evenement->type())
            && (widget == &fenetre_ || fenetre_.isAncestorOf(widget)))
            recus_.append({widget, evenement->type()});
        return false;
    }

private:
    const QWidget& fenetre_;
    QSet<QEvent::Type> types_;
    QList<std::pair<const QWidget*, QEvent::Type>> recus_;
};

// The widget and every widget it lies in.
inline QSet<const QWidget*> avecSesParents(const QWidget* widget)
{
    QSet<const QWidget*> chaine;
    for (; widget; widget = widget->parentWidget())
        chaine.insert(widget);
    return chaine;
}
