list(APPEND APP_SOURCES
  views/myaccount/MyaccountController.h views/myaccount/MyaccountController.cpp
)
list(APPEND APP_QML
  views/myaccount/MyaccountPage.qml
)
