<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>VehicleProfileText</name>
    <message>
        <source>%1 is not a key of the vehicle file</source>
        <translation>%1 不是车辆文件的键</translation>
    </message>
    <message>
        <source>%1 is given twice</source>
        <translation>%1 出现了两次</translation>
    </message>
    <message>
        <source>%1 must be at least %2</source>
        <translation>%1 必须不小于 %2</translation>
    </message>
    <message>
        <source>%1 is missing</source>
        <translation>缺少 %1</translation>
    </message>
    <message>
        <source>%1 must be an object</source>
        <translation>%1 必须是对象</translation>
    </message>
    <message>
        <source>%1 must be a number</source>
        <translation>%1 必须是数字</translation>
    </message>
    <message>
        <source>%1 must be a whole number</source>
        <translation>%1 必须是整数</translation>
    </message>
    <message>
        <source>%1 must lie between 0 and %2</source>
        <translation>%1 必须在 0 到 %2 之间</translation>
    </message>
    <message>
        <source>%1 must be greater than 0 and at most %2</source>
        <translation>%1 必须大于 0 且不超过 %2</translation>
    </message>
    <message>
        <source>vehicle.left and vehicle.right must not both be 0</source>
        <translation>vehicle.left 和 vehicle.right 不能同时为 0</translation>
    </message>
    <message>
        <source>warning.out3LeadTime must not be less than warning.out2LeadTime</source>
        <translation>warning.out3LeadTime 不能小于 warning.out2LeadTime</translation>
    </message>
    <message>
        <source>cases must hold at least one case</source>
        <translation>cases 至少要有一个工况</translation>
    </message>
    <message>
        <source>%1: group %2 is named by another case already</source>
        <translation>%1：区域组 %2 已被另一个工况使用</translation>
    </message>
    <message>
        <source>%1 must not be negative</source>
        <translation>%1 不能为负</translation>
    </message>
    <message>
        <source>%1 must not be less than %2</source>
        <translation>%1 不能小于 %2</translation>
    </message>
    <message>
        <source>%1 must lie between %2 and %3</source>
        <translation>%1 必须在 %2 到 %3 之间</translation>
    </message>
    <message>
        <source>%1 is %2 steps of %3 mm/s; the case channel carries at most %4</source>
        <translation>%1 为 %2 级（每级 %3 mm/s）；工况通道最多 %4 级</translation>
    </message>
    <message>
        <source>not JSON: %1 at byte %2</source>
        <translation>不是 JSON：%1，位于第 %2 字节</translation>
    </message>
    <message>
        <source>the vehicle file must hold one JSON object</source>
        <translation>车辆文件必须包含一个 JSON 对象</translation>
    </message>
    <message>
        <source>%1 must be a list</source>
        <translation>%1 必须是列表</translation>
    </message>
</context>
</TS>
