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
)
