/*
 * Builds a school with its rooms and campus entries from cloud JSON.
 */
#include "model_Class/School.h"

#include "model_Class/CloudRecordReader.h"

std::optional<School> School::fromJson(const QJsonObject &json)
{
    CloudRecordReader reader(json);
    School school;
    reader.optionalInteger("SchoolID"); // checked, not kept
    school.schoolName = reader.text("SchoolName");
    school.rooms = reader.list<Room>("Rooms", &Room::fromJson);
    school.dravikDetails = reader.list<DravikDetails>("DravikDetails", &DravikDetails::fromJson);
    // Comes after the last read, so a failure the reader recorded at any point refuses the school
    // as a whole.
    if (reader.failed())
        return std::nullopt;
    return school;
}
