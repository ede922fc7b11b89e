#include "widgets/mic_widgets/RegisterMicrophoneWidget.h"

RegisterMicrophoneWidget *RegisterMicrophoneWidget::instance()
{
    static RegisterMicrophoneWidget *widget = new RegisterMicrophoneWidget;
    return widget;
}

QString RegisterMicrophoneWidget::registerStepText(bool corvel)
{
    return corvel ? QStringLiteral("Press the Mic button on the CORVEL, or press the Register button below.")
                  : QStringLiteral("Press the register button below to engage the Base Station.");
}

qreal RegisterMicrophoneWidget::bottomNoteInset(const QSizeF &window, bool demo)
{
    // The two reference windows keep the note where it is, demo strip or not.
    if (window == QSizeF(1280, 800) || window == QSizeF(800, 1280))
        return 50;
    return demo ? 65 : 45;
}
