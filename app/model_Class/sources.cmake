list(APPEND APP_SOURCES
  model_Class/UserProfileModel.h
  # Base-station documents: an order-keeping JSON value, its strict reader and the records.
  model_Class/JsonNode.h model_Class/JsonNode.cpp
  model_Class/JsonNodeParser.h model_Class/JsonNodeParser.cpp
  model_Class/JsonFields.h model_Class/JsonFields.cpp
  model_Class/CorvelEventModel.h model_Class/CorvelEventModel.cpp
  model_Class/CorvelEvents.h model_Class/CorvelEvents.cpp
  model_Class/SystemDeviceInfoModel.h model_Class/SystemDeviceInfoModel.cpp
  model_Class/Devices.h model_Class/Devices.cpp
  model_Class/Fwinfo.h model_Class/Fwinfo.cpp
  model_Class/MicInfoModel.h model_Class/MicInfoModel.cpp
  model_Class/Micinfo.h model_Class/Micinfo.cpp
  model_Class/Level.h model_Class/Level.cpp
  model_Class/MicsOptionModel.h model_Class/MicsOptionModel.cpp
  model_Class/Options.h model_Class/Options.cpp
  model_Class/Clr.h model_Class/Clr.cpp
  model_Class/Fnd.h model_Class/Fnd.cpp
  model_Class/Parameters.h model_Class/Parameters.cpp
  model_Class/Mode.h model_Class/Mode.cpp
  model_Class/Settings.h model_Class/Settings.cpp
  model_Class/MicEventModel.h model_Class/MicEventModel.cpp
  model_Class/Mictypes.h model_Class/Mictypes.cpp
  model_Class/Buttons.h model_Class/Buttons.cpp
  model_Class/Events.h model_Class/Events.cpp
  model_Class/GlimraModel.h model_Class/GlimraModel.cpp
  model_Class/FeedbackModel.h model_Class/FeedbackModel.cpp
)
