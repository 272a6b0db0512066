local sqrt = math.sqrt
local n = 5
local x, y, z, vx, vy, vz, mass = {}, {}, {}, {}, {}, {}, {}
for i = 1, n do
  x[i], y[i], z[i], mass[i] = (i - 1) * 4.0, 0.0, (i - 1) / 8, 0.01
  vx[i], vy[i], vz[i] = 0.0, i > 1 and sqrt(40 / x[i]) or 0.0, 0.0
end
mass[1] = 40.0

local function advance(dt)
  for i = 1, n do
    for j = i + 1, n do
      local dx, dy, dz = x[i] - x[j], y[i] - y[j], z[i] - z[j]
      local d = dx * dx + dy * dy + dz * dz
      local pull = dt / (d * sqrt(d))
      vx[i] = vx[i] - dx * mass[j] * pull
      vy[i] = vy[i] - dy * mass[j] * pull
      vz[i] = vz[i] - dz * mass[j] * pull
      vx[j] = vx[j] + dx * mass[i] * pull
      vy[j] = vy[j] + dy * mass[i] * pull
      vz[j] = vz[j] + dz * mass[i] * pull
    end
  end
  for i = 1, n do
    x[i] = x[i] + dt * vx[i]
    y[i] = y[i] + dt * vy[i]
    z[i] = z[i] + dt * vz[i]
  end
end

local function energy()
  local e = 0.0
  for i = 1, n do
    e = e + mass[i] * (vx[i] ^ 2 + vy[i] ^ 2 + vz[i] ^ 2) / 2
    for j = i + 1, n do
      e = e - mass[i] * mass[j] / sqrt((x[i] - x[j]) ^ 2 + (y[i] - y[j]) ^ 2 + (z[i] - z[j]) ^ 2)
    end
  end
  return e
end

for _ = 1, 150000 do advance(0.01) end
print(math.floor(energy() * 10000 + 0.5))
