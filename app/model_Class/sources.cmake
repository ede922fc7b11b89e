list(APPEND APP_SOURCES
  model_Class/CloudRecordReader.h model_Class/CloudRecordReader.cpp
  model_Class/CloudJsonValue.h
  model_Class/UserTokenInfo.h model_Class/UserTokenInfo.cpp
  model_Class/UserProfileModel.h model_Class/UserProfileModel.cpp
  model_Class/Device.h model_Class/Device.cpp
  model_Class/DravikDetails.h model_Class/DravikDetails.cpp
  model_Class/Room.h model_Class/Room.cpp
  model_Class/School.h model_Class/School.cpp
  model_Class/TorvaneAccountAndDeviceInfo.h model_Class/TorvaneAccountAndDeviceInfo.cpp
  model_Class/GenerateQrCOde.h model_Class/GenerateQrCOde.cpp
  model_Class/CheckIfLoginWithQrCode.h model_Class/CheckIfLoginWithQrCode.cpp
  model_Class/RoomListModel.h model_Class/RoomListModel.cpp
  model_Class/UserDetailsModel.h
  model_Class/RoomListBuilder.h model_Class/RoomListBuilder.cpp
  model_Class/CloudAnswerReader.h model_Class/CloudAnswerReader.cpp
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
  model_Class/BackgroundImageModel.h
  model_Class/BackgroundImageModel.cpp
  model_Class/PresetModelClass.h
  model_Class/PresetModelClass.cpp
)
