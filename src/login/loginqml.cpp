#include "loginqml.h"

void qml_register_types_Kelvoran_Login();

void registerLoginQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qml_register_types_Kelvoran_Login();
}

QStringList loginControlLooks()
{
    QStringList looks;
    for (const char *name :
         {"LoginControlLabel", "LoginControlButton", "LoginTextInput", "LoginControlPin",
          "LoginControlToggle", "LoginControlList", "LoginControlGroup", "LoginControlSlot"})
        looks << QStringLiteral("qrc:/Kelvoran/Login/%1.qml").arg(QLatin1String(name));
    return looks;
}
