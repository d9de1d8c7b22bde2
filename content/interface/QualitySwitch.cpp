/*
 * Steps the drawing quality on with each press. The press arrives by name in receive, next changes
 * the live RenderQuality and stores it, and redraw reads that choice back for the label.
 */
#include "content/interface/QualitySwitch.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace kd::content {

QualityChoice QualitySwitch::after(QualityChoice c) {
    switch (c) {
        case QualityChoice::Auto:
            return QualityChoice::Low;
        case QualityChoice::Low:
            return QualityChoice::Medium;
        case QualityChoice::Medium:
            return QualityChoice::High;
        case QualityChoice::High:
            break;
    }
    // High leaves the switch and wraps round here, so four presses come back to the starting
    // choice.
    return QualityChoice::Auto;
}

const char* QualitySwitch::caption(QualityChoice c) {
    switch (c) {
        case QualityChoice::Low:
            return "LOW";
        case QualityChoice::Medium:
            return "MEDIUM";
        case QualityChoice::High:
            return "HIGH";
        case QualityChoice::Auto:
            break;
    }
    return "AUTO";
}

void QualitySwitch::next() {
    RenderQuality& q = RenderQuality::of(engine());
    q.setChoice(after(q.choice()));
    // Read back after setChoice, so the store gets what RenderQuality now holds.
    RenderQuality::store(engine().store(), q.choice());
    log::info(std::string("Drawing quality chosen: ") + qualityChoiceName(q.choice()));
    redraw();
}

void QualitySwitch::redraw() {
    // Without a label nothing is written, yet next still changes and stores the choice.
    if (Text* t = label.get()) t->text = caption(RenderQuality::of(engine()).choice());
}

bool QualitySwitch::receive(std::string_view op) {
    static const Operation<QualitySwitch> ops[] = {
        {"Nextquality", &QualitySwitch::next},
        {"Redraw", &QualitySwitch::redraw},
    };
    return dispatch(this, op, ops);
}

}  // namespace kd::content
